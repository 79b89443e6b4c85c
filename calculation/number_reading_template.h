// SPDX-License-Identifier: MIT
// The reading's definition, for working_type_instances.h alone: it is compiled
// once for each working type there.
#pragma once

#include <cstdint>
#include <string_view>

#include "evaluation_observer.h"
#include "floating_point_flags.h"
#include "number_reading.h"
#include "powers_of_ten.h"

namespace funkce {
namespace {

// A division by 10^5120 or more leaves nothing of any extended value.
constexpr std::int64_t kVanishingDivisorExponent = 5120;
// The exponent stops being read once it has reached this value.
constexpr int kExponentReadingLimit = 500;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A separator has one to four bytes: comparing them in place beats a call.
bool StartsWith(const char* p, const char* end, std::string_view prefix) {
    if (static_cast<std::size_t>(end - p) < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (p[i] != prefix[i]) return false;
    }
    return true;
}

const char* SkipDigits(const char* p, const char* end) {
    while (p != end && IsDigit(*p)) ++p;
    return p;
}

// The constants of the reading, in the working type.
template <WorkingType Extended>
struct ReadingConstants {
    using Number = typename Extended::Number;

    ReadingConstants() {
        for (int i = 0; i < 10; ++i) digits[i] = Number(i);
        const auto fill = [](Number* factors, const ScaledInteger* table, int size) {
            for (int i = 0; i < size; ++i) {
                factors[i] = Extended::FromScaledInteger(table[i].significand, table[i].binaryExponent);
            }
        };
        fill(powersBy1, kPowersOfTenBy1, 32);
        fill(powersBy32, kPowersOfTenBy32, 16);
        fill(powersBy512, kPowersOfTenBy512, 10);
    }

    // The digits as working numbers: adding one from memory is cheaper than
    // converting the character's integer on the way.
    Number digits[10];
    // From here on, value × 10 is a multiple of 2^7 at least, so adding a
    // digit (less than half of that) rounds back to value × 10: only the
    // multiplications still change the value.
    Number digitsStopCounting = Extended::FromScaledInteger(1, 68);
    Number powersBy1[32];
    Number powersBy32[16];
    Number powersBy512[10];
};

// Built before main: the tables they come from are constants.
template <WorkingType Extended>
const ReadingConstants<Extended> kConstants;

// Below this, value × 10 + digit stays under 2^63: the step is exact in an
// integer just as in extended precision, and the integer is much faster.
constexpr std::int64_t kExactIntegerLimit = 100'000'000'000'000'000;

// The value of the digits read so far, integer and fraction digits alike:
// value × 10 + digit for each, every step rounded to extended.
template <WorkingType Extended>
class DigitAccumulator {
    using Number = typename Extended::Number;

public:
    // Returns the end of the run of digits that starts at p.
    template <class Observer>
    const char* Accumulate(const char* p, const char* end, Observer& observer) {
        if (!inUnit_) {
            for (; p != end && IsDigit(*p); ++p) {
                if (integer_ >= kExactIntegerLimit) {
                    value_ = Number(integer_);
                    inUnit_ = true;
                    break;
                }
                integer_ = integer_ * 10 + (*p - '0');
            }
            if (!inUnit_) return p;
        }
        const ReadingConstants<Extended>& constants = kConstants<Extended>;
        for (; p != end && IsDigit(*p) && value_ < constants.digitsStopCounting; ++p) {
            value_ = value_ * 10 + constants.digits[*p - '0'];
        }
        if (p != end && IsDigit(*p)) observer.StopsCounting(p);
        for (; p != end && IsDigit(*p); ++p) {
            value_ = value_ * 10;
            // An infinite value stays infinite and raises nothing new, so the
            // remaining digits need only be skipped; the unit is slow on infinity.
            if (Extended::IsInfinite(value_)) [[unlikely]]
                return SkipDigits(p + 1, end);
        }
        return p;
    }

    Number Value() const { return inUnit_ ? value_ : Number(integer_); }

private:
    std::int64_t integer_ = 0;
    bool inUnit_ = false;
    Number value_ = 0;
};

// Applies 10^m in up to three factors, each rounded: 10^(m mod 32), then
// 10^(32·((m div 32) mod 16)), then 10^(512·(m div 512)).
template <WorkingType Extended, typename Apply>
typename Extended::Number ApplyPowerOfTen(typename Extended::Number value, std::int64_t m, Apply apply) {
    const ReadingConstants<Extended>& constants = kConstants<Extended>;
    value = apply(value, constants.powersBy1[m % 32]);
    if (const auto i = (m / 32) % 16; i != 0) value = apply(value, constants.powersBy32[i]);
    if (const auto i = m / 512; i != 0) value = apply(value, constants.powersBy512[i]);
    return value;
}

template <WorkingType Extended>
typename Extended::Number ScaleByPowerOfTen(typename Extended::Number value, std::int64_t n) {
    using Number = typename Extended::Number;
    if (n > 0) {
        // n never exceeds 4999: the exponent is read no further than that.
        return ApplyPowerOfTen<Extended>(value, n, [](const Number& v, const Number& p) { return v * p; });
    }
    if (n < 0) {
        if (-n >= kVanishingDivisorExponent) return Number(0);
        return ApplyPowerOfTen<Extended>(value, -n, [](const Number& v, const Number& p) { return v / p; });
    }
    return value;
}

// Reads the number with every exception masked; overflow and invalid
// operation are judged afterwards from the flags. Returns false when the text
// is not a number. Tells `observer` where it found each part and why it
// stopped.
template <WorkingType Extended, class Observer>
bool Read(std::string_view text, std::string_view separator, typename Extended::Number& result, Observer& observer) {
    const char* p = text.data();
    const char* const end = p + text.size();
    ReadingPlaces places;
    const auto stop = [&](ReadingStop reason) {
        places.stoppedAt = p;
        places.stop = reason;
        observer.Parsed(places);
        return reason == ReadingStop::kEnd;
    };

    while (p != end && *p == ' ') ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        places.sign = p;
        negative = *p++ == '-';
    }

    DigitAccumulator<Extended> digits;
    const char* const integerStart = p;
    p = digits.Accumulate(p, end, observer);
    bool consumed = p != integerStart;
    places.integerBegin = integerStart;
    places.integerEnd = places.fractionBegin = places.fractionEnd = p;

    std::int64_t fractionDigits = 0;
    if (StartsWith(p, end, separator)) {
        places.separator = p;
        p += separator.size();
        consumed = true;
        const char* const fractionStart = p;
        p = digits.Accumulate(p, end, observer);
        fractionDigits = p - fractionStart;
        places.fractionBegin = fractionStart;
        places.fractionEnd = p;
    }
    if (!consumed) return stop(ReadingStop::kNoDigits);

    int exponent = 0;
    places.exponentBegin = places.exponentEnd = p;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        for (; p != end && IsDigit(*p) && exponent < kExponentReadingLimit; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent) exponent = -exponent;
        places.exponentEnd = p;
        places.exponent = exponent;
    }

    while (p != end && *p == ' ') ++p;
    if (p != end) return stop(IsDigit(*p) ? ReadingStop::kExponentTooLong : ReadingStop::kUnexpectedCharacter);

    const typename Extended::Number accumulated = digits.Value();
    observer.Accumulated(accumulated, exponent - fractionDigits);
    typename Extended::Number value = ScaleByPowerOfTen<Extended>(accumulated, exponent - fractionDigits);
    if (negative) value = -value;
    result = Extended::Fenced(value);
    observer.Read(result);
    if ((Extended::RaisedFlags() & (kInvalidOperation | kOverflow)) != 0) return stop(ReadingStop::kOutOfRange);
    return stop(ReadingStop::kEnd);
}

}  // namespace

template <WorkingType Extended, class Observer>
bool ReadNumberObserved(std::string_view text, DecimalSeparator separator, typename Extended::Number& value,
                        Observer& observer) noexcept {
    const typename Extended::ReadingScope scope;
    if (Extended::RaisedFlags() != 0) Extended::ClearFlags();  // clearing is slow, and they are clear as a rule
    return Read<Extended>(text, separator.Utf8(), value, observer);
}

template <WorkingType Extended>
bool ReadNumber(std::string_view text, DecimalSeparator separator, typename Extended::Number& value) noexcept {
    NoObserver nobody;
    return ReadNumberObserved<Extended>(text, separator, value, nobody);
}

}  // namespace funkce
