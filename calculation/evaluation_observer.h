// SPDX-License-Identifier: MIT
// What one evaluation tells whoever watches it, step by step. The evaluation
// is written once, against an observer: the fast path's observer does
// nothing and compiles to nothing, and the explanation's records each step
// (explanation_template.h). An observer never computes on the working type
// during the evaluation, so that it changes no flag it reports.
#pragma once

#include <cstdint>
#include <string_view>

#include "reading_stop.h"

namespace funkce {

// Where the reading found each part, as pointers into the text; a missing
// part is an empty range (begin == end), a missing sign or separator nullptr.
struct ReadingPlaces {
    const char* sign = nullptr;
    const char* integerBegin = nullptr;
    const char* integerEnd = nullptr;
    const char* separator = nullptr;
    const char* fractionBegin = nullptr;
    const char* fractionEnd = nullptr;
    const char* exponentBegin = nullptr;  // the 'E' or 'e'
    const char* exponentEnd = nullptr;
    int exponent = 0;
    const char* stoppedAt = nullptr;
    ReadingStop stop = ReadingStop::kEnd;
};

// The observer of the fast path.
struct NoObserver {
    void StopsCounting(const char* /*firstUncountedDigit*/) {}
    void Parsed(const ReadingPlaces& /*places*/) {}
    template <class Number>
    void Accumulated(const Number& /*digits*/, std::int64_t /*powerOfTen*/) {}
    template <class Number>
    void Read(const Number& /*value*/) {}
    template <class Number>
    void Operated(const Number& /*result*/) {}
    void Narrowed(double /*value*/) {}
    void Formatted(std::string_view /*eighteenDigits*/) {}
};

}  // namespace funkce
