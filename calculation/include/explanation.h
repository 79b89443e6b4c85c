// SPDX-License-Identifier: MIT
// One evaluation shown step by step: the text as read, the extended value,
// the operation's extended result, the conditions raised, the double, the 18
// and the 15 digits, and the correctly rounded double of the exact answer
// beside it. The steps are observed in the one evaluation the program makes
// (evaluation_observer.h), not computed a second time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decimal_separator.h"
#include "evaluation.h"
#include "reading_stop.h"
#include "text_functions.h"
#include "working_type.h"

namespace funkce {

// An extended value: its decimal value to 21 significant digits
// ("1.41421356237309504880e+00", "inf", "-inf", "nan") and its 80-bit pattern
// as 20 hexadecimal digits, sign and exponent first, then the significand.
struct ExtendedValue {
    std::string decimal;
    std::string bits;
};

// A double: its 64-bit pattern as 16 hexadecimal digits and its exact decimal
// expansion ("1.4142135623730951454746218587388284504413604736328125e+00").
struct DoubleValue {
    std::string bits;
    std::string exact;
};

// The step an error arose in.
enum class EvaluationStep : unsigned char { kReading, kOperation, kNarrowing };

// What the reading found, as byte offsets into the text and views of it.
struct TextAsRead {
    std::optional<char> sign;                // '+' or '-', where the text has one
    std::string_view integerDigits;          // the digits before the separator
    std::optional<std::size_t> separatorAt;  // where the separator was read
    std::string_view fractionDigits;         // the digits after it
    std::string_view exponentText;           // "E-7" as written; empty where none
    int exponent = 0;                        // its value as read
    // The first digit from which the digits only multiply by ten: the value
    // has reached 2^68, so a digit added rounds away.
    std::optional<std::size_t> firstUncountedDigit;
    std::size_t stoppedAt = 0;  // the byte where the reading stopped
    ReadingStop stop = ReadingStop::kEnd;
};

struct Explanation {
    Operation operation = Operation::kSquare;
    std::string_view workingType;  // "x87" or "software"
    std::string separator;         // the separator the text was read with (UTF-8)
    TextAsRead reading;
    // The digits as one integer in extended, and the power of ten it is scaled by.
    std::optional<ExtendedValue> digits;
    std::int64_t powerOfTen = 0;
    std::optional<ExtendedValue> read;    // the extended value read (after the sign)
    std::optional<ExtendedValue> result;  // the operation's extended result
    // The conditions raised ("invalid", "denormal", "division by zero",
    // "overflow", "underflow", "inexact"), as the sticky flags stand after
    // each step.
    std::vector<std::string_view> conditionsAfterReading, conditionsAfterOperation, conditionsAfterNarrowing;
    std::optional<DoubleValue> narrowed;  // the double, where the result was narrowed
    std::string eighteenDigits;           // the exact rounding to 18 significant digits
    EvaluationOutcome outcome;            // the text shown, or the error and its message
    std::optional<EvaluationStep> errorStep;
    // The double nearest to the exact answer for the value the text denotes,
    // where that answer is a real number.
    std::optional<DoubleValue> correctlyRounded;

    // Whether the evaluation gave a double other than the correctly rounded one.
    bool DiffersFromCorrectlyRounded() const {
        return narrowed && correctlyRounded && outcome.error == ErrorKind::kNone &&
               narrowed->bits != correctlyRounded->bits;
    }
};

// The evaluation TryEvaluate makes, with each of its steps. `text` must outlive
// the result (the reading's parts and the message are views of it).
Explanation Explain(Operation operation, std::string_view text, DecimalSeparator separator);

// The same with a chosen working type (see CalculateWith).
template <WorkingType Extended>
Explanation ExplainWith(Operation operation, std::string_view text, DecimalSeparator separator);

// The names of the conditions an EvaluationStep and ReadingStop stand for.
std::string_view NameOf(EvaluationStep step);  // "reading", "operation", "narrowing"
std::string_view NameOf(ReadingStop stop);     // "end", "no digits", ...

}  // namespace funkce
