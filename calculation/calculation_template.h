// SPDX-License-Identifier: MIT
// The calculation's definition (read, apply, narrow, judge the flags), for
// working_type_instances.h alone: it is compiled once for each working type
// there.
#pragma once

#include "evaluation.h"
#include "evaluation_observer.h"
#include "floating_point_flags.h"
#include "number_reading.h"
#include "number_to_text.h"
#include "text_functions.h"

namespace funkce {
namespace {

template <WorkingType Extended>
typename Extended::Number Apply(Operation operation, const typename Extended::Number& x) {
    switch (operation) {
        case Operation::kSquare: return Extended::Square(x);
        case Operation::kSquareRoot: return Extended::SquareRoot(x);
        case Operation::kLn: return Extended::NaturalLogarithm(x);
    }
    return x;
}

// Narrows the operation's result to double and reports what the operation or
// the narrowing flagged. After a failure the unit is reset, so that nothing
// pending reaches the next calculation.
template <WorkingType Extended, class Observer>
Calculated Finish(const typename Extended::Number& result, Observer& observer) {
    // A failed operation's infinity or NaN is not narrowed: the unit stores
    // such values slowly, and the failure is known already.
    std::uint16_t flags = Extended::RaisedFlags();
    double narrowed = 0;
    if ((flags & kTrappedFlags) == 0) {
        narrowed = Extended::NarrowToDouble(result);
        observer.Narrowed(narrowed);
        flags = Extended::RaisedFlags();
    }
    if (flags & kTrappedFlags) {
        Extended::ResetAfterFailure();
        if (flags & kInvalidOperation) return {0, ErrorKind::kInvalidOp};
        if (flags & kDivisionByZero) return {0, ErrorKind::kZeroDivide};
        return {0, ErrorKind::kOverflow};
    }
    // Underflow and inexact are masked and leave no trace. Clearing is slow,
    // and an exact result has nothing to clear.
    if (flags != 0) Extended::ClearFlags();
    return {narrowed, ErrorKind::kNone};
}

// The calculation, each step told to `observer` as it happens.
template <WorkingType Extended, class Observer>
Calculated CalculateObserved(Operation operation, std::string_view text, DecimalSeparator separator,
                             Observer& observer) noexcept {
    [[maybe_unused]] const typename Extended::CalculationScope scope;
    typename Extended::Number x;
    if (!ReadNumberObserved<Extended>(text, separator, x, observer)) {
        Extended::ClearFlags();
        return {0, ErrorKind::kConvertError};
    }
    const typename Extended::Number result = Apply<Extended>(operation, x);
    observer.Operated(result);
    return Finish<Extended>(result, observer);
}

// The evaluation with its formatting, each step told to `observer`.
template <WorkingType Extended, class Observer>
EvaluationOutcome TryEvaluateObserved(Operation operation, std::string_view fieldText, DecimalSeparator separator,
                                      Observer& observer) {
    const Calculated calculated = CalculateObserved<Extended>(operation, fieldText, separator, observer);
    if (calculated.error != ErrorKind::kNone) return {calculated.error, {}, MessageOf(calculated.error, fieldText)};
    return {ErrorKind::kNone, NumberToText(calculated.value, separator, observer), {}};
}

}  // namespace

template <WorkingType Extended>
Calculated CalculateWith(Operation operation, std::string_view text, DecimalSeparator separator) noexcept {
    NoObserver nobody;
    return CalculateObserved<Extended>(operation, text, separator, nobody);
}

template <WorkingType Extended>
EvaluationOutcome TryEvaluateWith(Operation operation, std::string_view fieldText, DecimalSeparator separator) {
    NoObserver nobody;
    return TryEvaluateObserved<Extended>(operation, fieldText, separator, nobody);
}

}  // namespace funkce
