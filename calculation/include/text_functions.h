// SPDX-License-Identifier: MIT
// The three functions the user chooses between. Each reads its text as a
// number in extended precision, applies its operation, narrows the result to
// double and returns it, or throws one of the error kinds of errors.h. After
// every call, successful or not, the exception flags are clear.
#pragma once

#include <string_view>

#include "decimal_separator.h"
#include "error_kind.h"
#include "working_type.h"

namespace funkce {

using TTextFunction = double (*)(std::string_view text, DecimalSeparator separator);

double SquareOfText(std::string_view text, DecimalSeparator separator);      // x × x
double SquareRootOfText(std::string_view text, DecimalSeparator separator);  // √x
double LnOfText(std::string_view text, DecimalSeparator separator);          // ln 2 × log2 x

// The three operations, for evaluating without a thrown error per failure:
// Calculate gives what the function of the operation returns or raises.
enum class Operation : unsigned char { kSquare, kSquareRoot, kLn };

struct Calculated {
    double value;  // when error is kNone
    ErrorKind error;
};

Calculated Calculate(Operation operation, std::string_view text, DecimalSeparator separator) noexcept;

// The same with a chosen working type, HardwareExtended (where there is one)
// or SoftwareExtended: for checking one against the other (all_working_types.h).
template <WorkingType Extended>
Calculated CalculateWith(Operation operation, std::string_view text, DecimalSeparator separator) noexcept;

}  // namespace funkce
