// SPDX-License-Identifier: MIT
// Numbers as the input field shows them: up to 15 significant digits, fixed
// form for magnitudes from 0.0001 to below 10^15, scientific form otherwise.
#pragma once

#include <string>
#include <type_traits>

#include "decimal_separator.h"
#include "evaluation_observer.h"

namespace funkce {

// `value` must be finite.
std::string NumberToText(double value, DecimalSeparator separator);

// The same, also giving the exact rounding to 18 significant digits that the
// text is rounded from ("-1.41421356237309515e+00"; "0" for zero).
std::string NumberToText(double value, DecimalSeparator separator, std::string* eighteenDigits);

// The same, telling an observer (evaluation_observer.h) the 18 digits.
template <class Observer>
std::string NumberToText(double value, DecimalSeparator separator, Observer& observer) {
    if constexpr (std::is_same_v<Observer, NoObserver>) {
        return NumberToText(value, separator);
    } else {
        std::string eighteenDigits;
        std::string text = NumberToText(value, separator, &eighteenDigits);
        observer.Formatted(eighteenDigits);
        return text;
    }
}

}  // namespace funkce
