// SPDX-License-Identifier: MIT
// The calculator's cases are written with a comma as decimal separator; the
// same cases must hold with a point, with every comma and point exchanged in
// the input and in the expected text.
#pragma once

#include <string>
#include <string_view>

#include "decimal_separator.h"

namespace funkce::testing {

inline std::string WithSeparator(std::string_view commaText, DecimalSeparator separator) {
    std::string text(commaText);
    if (separator == DecimalSeparator::Comma()) return text;
    for (char& c : text) {
        if (c == ',')
            c = '.';
        else if (c == '.')
            c = ',';
    }
    return text;
}

inline std::string SeparatorName(const DecimalSeparator& separator) {
    return separator == DecimalSeparator::Comma() ? "Comma" : "Point";
}

}  // namespace funkce::testing
