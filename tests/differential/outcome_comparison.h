// SPDX-License-Identifier: MIT
// Whether the x87 unit and the software type gave the same outcome.
#pragma once

#include "text_functions.h"

namespace funkce::differential {

enum class Comparison {
    kSame,                   // the same error kind, or the same double bit for bit
    kNeighbouringLogarithm,  // logarithms one double apart: fyl2x is not correctly rounded
    kDifferent,
};

Comparison Compare(Operation operation, const Calculated& hardware, const Calculated& software);

}  // namespace funkce::differential
