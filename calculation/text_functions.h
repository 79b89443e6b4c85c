// The three functions the user chooses between. Each reads its text as a
// number in extended precision, applies its operation, narrows the result to
// double and returns it, or throws one of the error kinds of errors.h. After
// every call, successful or not, the exception flags are clear.
#pragma once

#include <string_view>

#include "decimal_separator.h"
#include "working_number.h"

namespace funkce {

using TTextFunction = double (*)(std::string_view text, DecimalSeparator separator);

double SquareOfText(std::string_view text, DecimalSeparator separator);      // x × x
double SquareRootOfText(std::string_view text, DecimalSeparator separator);  // √x
double LnOfText(std::string_view text, DecimalSeparator separator);          // ln 2 × log2 x

// The text as a working number; throws EConvertError when it is not one.
// Leaves the caller's control word and clear flags as it found them.
WorkingNumber TextToNumber(std::string_view text, DecimalSeparator separator);

}  // namespace funkce
