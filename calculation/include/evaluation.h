// SPDX-License-Identifier: MIT
// One press of the button: choose the function by the selection index, apply
// it to the field's text, and give the field's new text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "decimal_separator.h"
#include "error_kind.h"
#include "text_functions.h"

namespace funkce {

// A function the user chooses between.
struct FunctionChoice {
    std::string_view name;  // as funkce-eval's arguments name it
    Operation operation;
    TTextFunction function;
};

// The one table of the choices, in the order of the selection: the window's
// index, funkce-eval's FUNCTION and the batch's INDEX all select from it.
std::span<const FunctionChoice> FunctionChoices();

// The choice at a selection index (0, 1, 2), or nullptr for any other.
const FunctionChoice* FunctionChoiceAt(int index);

// The choice whose selection index `digit` writes ("0", "1", "2"), or nullptr.
const FunctionChoice* FunctionChoiceByDigit(std::string_view digit);

// The function at a selection index, or nullptr for any other.
TTextFunction FunctionAtIndex(int index);

// The operation at a selection index, or none for any other.
std::optional<Operation> OperationAtIndex(int index);

// Sets `selectedFunction` when `index` names a function (else it keeps the
// function of the previous evaluation), calls it on `fieldText` and returns
// the field's new text. An error of the function propagates unchanged, and
// the caller's field keeps its text. With no function to call, the text is
// returned as it is.
std::string Evaluate(TTextFunction& selectedFunction, int index, std::string_view fieldText,
                     DecimalSeparator separator);

// What an evaluation gives: the new text, or the error Evaluate would raise
// as a value.
struct EvaluationOutcome {
    ErrorKind error;       // kNone when the evaluation succeeded
    std::string newText;   // the field's new text, after a success
    ErrorMessage message;  // the error's message, after a failure; its user's text is a view of the field's text
};

// What Evaluate gives or raises for the operation's function, with a failure
// as a value: for evaluating many texts, where thrown errors would cost more
// than the evaluations themselves.
EvaluationOutcome TryEvaluate(Operation operation, std::string_view fieldText, DecimalSeparator separator);

// The same with a chosen working type (see CalculateWith).
template <WorkingType Extended>
EvaluationOutcome TryEvaluateWith(Operation operation, std::string_view fieldText, DecimalSeparator separator);

}  // namespace funkce
