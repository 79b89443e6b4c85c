// SPDX-License-Identifier: MIT
#include "text_functions.h"

#include "working_number.h"

namespace funkce {
namespace {

// Gives back the value when the calculation reported no error; otherwise passes the error kind and
// the text read to Raise, so all three functions share one failure path.
double ValueOrRaise(Calculated calculated, std::string_view text) {
    if (calculated.error != ErrorKind::kNone) Raise(calculated.error, text);
    return calculated.value;
}

}  // namespace

// Never throws: failures come back in the Calculated's error field, and DefaultExtended is the
// working type chosen by the build.
Calculated Calculate(Operation operation, std::string_view text, DecimalSeparator separator) noexcept {
    return CalculateWith<DefaultExtended>(operation, text, separator);
}

double SquareOfText(std::string_view text, DecimalSeparator separator) {
    return ValueOrRaise(Calculate(Operation::kSquare, text, separator), text);
}

double SquareRootOfText(std::string_view text, DecimalSeparator separator) {
    return ValueOrRaise(Calculate(Operation::kSquareRoot, text, separator), text);
}

double LnOfText(std::string_view text, DecimalSeparator separator) {
    return ValueOrRaise(Calculate(Operation::kLn, text, separator), text);
}

}  // namespace funkce
