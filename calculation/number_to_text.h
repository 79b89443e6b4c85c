// SPDX-License-Identifier: MIT
// Numbers as the input field shows them: up to 15 significant digits, fixed
// form for magnitudes from 0.0001 to below 10^15, scientific form otherwise.
#pragma once

#include <string>

#include "decimal_separator.h"

namespace funkce {

// `value` must be finite.
std::string NumberToText(double value, DecimalSeparator separator);

}  // namespace funkce
