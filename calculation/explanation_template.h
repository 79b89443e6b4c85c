// SPDX-License-Identifier: MIT
// The explanation's definition, for the files that instantiate it for each
// working type (explanation_hardware.cpp, explanation_software.cpp): the
// evaluation runs with an observer that records each step, and the records
// are described once the evaluation is over, so that describing them raises
// no flag the evaluation reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "calculation_template.h"
#include "explanation.h"
#include "explanation_parts.h"
#include "number_reading_template.h"

namespace funkce {

// What the explanation needs to know of a working type beyond the concept:
// its name and the 80-bit pattern of its numbers. Specialised beside each
// instantiation.
template <WorkingType Extended>
struct ExplainedType;

namespace {

// Observer passed to TryEvaluateObserved: each callback stores one step's value and, for reading,
// operation and narrowing, the flags raised at that moment. Steps that were never reached keep
// their empty optionals, and Describe later turns whatever was stored into the Explanation.
template <WorkingType Extended>
class StepRecorder {
    using Number = typename Extended::Number;

public:
    // Only the first call sets the pointer and later calls leave it alone, so the explanation
    // names the earliest position reported.
    void StopsCounting(const char* digit) {
        if (firstUncounted_ == nullptr) firstUncounted_ = digit;
    }
    void Parsed(const ReadingPlaces& places) { places_ = places; }
    void Accumulated(const Number& digits, std::int64_t powerOfTen) {
        digits_ = digits;
        powerOfTen_ = powerOfTen;
    }
    // The flags are taken at the moment of the call, before any later step can add to them, so
    // each snapshot belongs to the step just finished.
    void Read(const Number& value) {
        read_ = value;
        afterReading_ = Extended::RaisedFlags();
    }
    void Operated(const Number& result) {
        result_ = result;
        afterOperation_ = Extended::RaisedFlags();
    }
    void Narrowed(double value) {
        narrowed_ = value;
        afterNarrowing_ = Extended::RaisedFlags();
    }
    void Formatted(std::string_view eighteenDigits) { eighteenDigits_ = eighteenDigits; }

    // `text` must be the very view that was evaluated: every stored pointer is turned into an
    // offset by subtracting text.data(). For example, with "12.5" and the separator at text.data()
    // + 2, separatorAt becomes 2.
    void Describe(std::string_view text, Explanation& explanation) const {
        const auto offset = [&](const char* p) { return static_cast<std::size_t>(p - text.data()); };
        const auto view = [&](const char* begin, const char* end) {
            // A null begin means the part was absent and gives an empty view. Otherwise the length
            // is end - begin, taken from the same text.
            return begin == nullptr ? std::string_view()
                                    : text.substr(offset(begin), static_cast<std::size_t>(end - begin));
        };
        TextAsRead& reading = explanation.reading;
        if (places_.sign != nullptr) reading.sign = *places_.sign;
        reading.integerDigits = view(places_.integerBegin, places_.integerEnd);
        if (places_.separator != nullptr) reading.separatorAt = offset(places_.separator);
        reading.fractionDigits = view(places_.fractionBegin, places_.fractionEnd);
        reading.exponentText = view(places_.exponentBegin, places_.exponentEnd);
        reading.exponent = places_.exponent;
        if (firstUncounted_ != nullptr) reading.firstUncountedDigit = offset(firstUncounted_);
        reading.stoppedAt = offset(places_.stoppedAt);
        reading.stop = places_.stop;

        // An absent step stays absent. A present value is described from its 80-bit pattern as
        // ExplainedType reports it.
        const auto describe = [](const std::optional<Number>& x) -> std::optional<ExtendedValue> {
            if (!x) return std::nullopt;
            return DescribeExtended(ExplainedType<Extended>::BitsOf(*x));
        };
        explanation.digits = describe(digits_);
        explanation.powerOfTen = powerOfTen_;
        explanation.read = describe(read_);
        explanation.result = describe(result_);
        // Conditions are named only for steps that actually ran, so an unreached step shows no set
        // at all rather than an empty one.
        if (read_) explanation.conditionsAfterReading = ConditionNames(afterReading_);
        if (result_) explanation.conditionsAfterOperation = ConditionNames(afterOperation_);
        if (narrowed_) {
            explanation.conditionsAfterNarrowing = ConditionNames(afterNarrowing_);
            explanation.narrowed = DescribeDouble(*narrowed_);
        }
        explanation.eighteenDigits = eighteenDigits_;
    }

    // ExplainWith uses this after Describe to tell a narrowing failure from an operation failure.
    bool Narrowed() const { return narrowed_.has_value(); }

private:
    const char* firstUncounted_ = nullptr;
    ReadingPlaces places_;
    std::optional<Number> digits_, read_, result_;
    std::int64_t powerOfTen_ = 0;
    // Bit sets in the FloatingPointFlag layout, one per recorded step.
    std::uint16_t afterReading_ = 0, afterOperation_ = 0, afterNarrowing_ = 0;
    std::optional<double> narrowed_;
    std::string eighteenDigits_;
};

}  // namespace

template <WorkingType Extended>
Explanation ExplainWith(Operation operation, std::string_view text, DecimalSeparator separator) {
    // A fresh recorder for each call, so no step of an earlier explanation can leak into this one.
    StepRecorder<Extended> recorder;
    Explanation explanation;
    explanation.operation = operation;
    explanation.workingType = ExplainedType<Extended>::kName;
    explanation.separator = separator.Utf8();
    explanation.outcome = TryEvaluateObserved<Extended>(operation, text, separator, recorder);
    recorder.Describe(text, explanation);
    // The failing step is chosen in pipeline order. A reading that did not reach the end of the
    // text is blamed first, as with "1.5x". Next comes a narrowing that was reached, and otherwise
    // the operation.
    if (explanation.outcome.error != ErrorKind::kNone) {
        // A narrowing happens only after an operation without failure.
        explanation.errorStep = explanation.reading.stop != ReadingStop::kEnd ? EvaluationStep::kReading
                                : recorder.Narrowed()                         ? EvaluationStep::kNarrowing
                                                                              : EvaluationStep::kOperation;
    }
    // CorrectlyRounded needs a complete parse and its power of ten, so it runs only when the whole
    // text was read.
    if (explanation.reading.stop == ReadingStop::kEnd) {
        explanation.correctlyRounded = CorrectlyRounded(operation, explanation.reading, explanation.powerOfTen);
    }
    return explanation;
}

}  // namespace funkce
