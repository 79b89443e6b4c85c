// SPDX-License-Identifier: MIT
// The reading of a text as a number, for the calculations that go on with it.
#pragma once

#include <string_view>

#include "decimal_separator.h"
#include "working_number.h"

namespace funkce {

// Reads the text under the reading's own environment and gives the caller's
// back. On success the flags hold only masked conditions (inexact, underflow,
// denormal), never invalid operation, division by zero or overflow; the
// calculation that follows clears them with its own. Instantiated for each
// working type in working_type_instances.h.
template <WorkingType Extended>
bool ReadNumber(std::string_view text, DecimalSeparator separator, typename Extended::Number& value) noexcept;

// The same, telling `observer` each step (evaluation_observer.h).
template <WorkingType Extended, class Observer>
bool ReadNumberObserved(std::string_view text, DecimalSeparator separator, typename Extended::Number& value,
                        Observer& observer) noexcept;

}  // namespace funkce
