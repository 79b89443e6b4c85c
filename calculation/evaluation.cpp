// SPDX-License-Identifier: MIT
#include "evaluation.h"

#include <iterator>

#include "number_to_text.h"
#include "working_number.h"

namespace funkce {

namespace {

// The row order is the selection index (0 square, 1 sqrt, 2 ln), which every index and digit
// lookup below reads.
constexpr FunctionChoice kChoices[] = {
    {"square", Operation::kSquare, SquareOfText},
    {"sqrt", Operation::kSquareRoot, SquareRootOfText},
    {"ln", Operation::kLn, LnOfText},
};

}  // namespace

std::span<const FunctionChoice> FunctionChoices() { return kChoices; }

const FunctionChoice* FunctionChoiceAt(int index) {
    // std::ssize gives a signed count, so a negative index fails the test instead of wrapping to a
    // large unsigned value.
    return index >= 0 && index < std::ssize(kChoices) ? &kChoices[index] : nullptr;
}

const FunctionChoice* FunctionChoiceByDigit(std::string_view digit) {
    // Exactly one character: "1" gives index 1 (sqrt); an empty text, "12" or a non-digit, whose
    // code minus '0' falls outside 0 to 2, gives nullptr.
    return digit.size() == 1 ? FunctionChoiceAt(digit[0] - '0') : nullptr;
}

TTextFunction FunctionAtIndex(int index) {
    const FunctionChoice* choice = FunctionChoiceAt(index);
    return choice ? choice->function : nullptr;
}

std::optional<Operation> OperationAtIndex(int index) {
    const FunctionChoice* choice = FunctionChoiceAt(index);
    return choice ? std::optional(choice->operation) : std::nullopt;
}

std::string Evaluate(TTextFunction& selectedFunction, int index, std::string_view fieldText,
                     DecimalSeparator separator) {
    // An index naming no function leaves the previous choice in place, so `selectedFunction`
    // carries state from one press to the next.
    if (const TTextFunction function = FunctionAtIndex(index)) selectedFunction = function;
    // No selection has ever named a function: there is nothing to apply, and
    // the field is left as it is.
    if (selectedFunction == nullptr) return std::string(fieldText);
    return NumberToText(selectedFunction(fieldText, separator), separator);
}

EvaluationOutcome TryEvaluate(Operation operation, std::string_view fieldText, DecimalSeparator separator) {
    // The fast path, with no observer, on whichever working type DefaultExtended names.
    return TryEvaluateWith<DefaultExtended>(operation, fieldText, separator);
}

}  // namespace funkce
