// One press of the button: choose the function by the selection index, apply
// it to the field's text, and give the field's new text.
#pragma once

#include <string>
#include <string_view>

#include "decimal_separator.h"
#include "text_functions.h"

namespace funkce {

// The function at a selection index (0, 1, 2), or nullptr for any other.
TTextFunction FunctionAtIndex(int index);

// Sets `selectedFunction` when `index` names a function (else it keeps the
// function of the previous evaluation), calls it on `fieldText` and returns
// the field's new text. An error of the function propagates unchanged, and
// the caller's field keeps its text. With no function to call, the text is
// returned as it is.
std::string Evaluate(TTextFunction& selectedFunction, int index, std::string_view fieldText,
                     DecimalSeparator separator);

}  // namespace funkce
