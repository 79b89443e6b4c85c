// SPDX-License-Identifier: MIT
#include "evaluation.h"

#include "number_to_text.h"
#include "working_number.h"

namespace funkce {

namespace {

// The function of each operation, in the order of Operation.
constexpr TTextFunction kFunctions[] = {SquareOfText, SquareRootOfText, LnOfText};

}  // namespace

TTextFunction FunctionAtIndex(int index) {
    const std::optional<Operation> operation = OperationAtIndex(index);
    return operation ? kFunctions[static_cast<int>(*operation)] : nullptr;
}

std::string Evaluate(TTextFunction& selectedFunction, int index, std::string_view fieldText,
                     DecimalSeparator separator) {
    if (const TTextFunction function = FunctionAtIndex(index)) selectedFunction = function;
    // No selection has ever named a function: there is nothing to apply, and
    // the field is left as it is.
    if (selectedFunction == nullptr) return std::string(fieldText);
    return NumberToText(selectedFunction(fieldText, separator), separator);
}

std::optional<Operation> OperationAtIndex(int index) {
    switch (index) {
        case 0: return Operation::kSquare;
        case 1: return Operation::kSquareRoot;
        case 2: return Operation::kLn;
        default: return std::nullopt;
    }
}

EvaluationOutcome TryEvaluate(Operation operation, std::string_view fieldText, DecimalSeparator separator) {
    return TryEvaluateWith<DefaultExtended>(operation, fieldText, separator);
}

}  // namespace funkce
