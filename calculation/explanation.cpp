// SPDX-License-Identifier: MIT
#include "explanation.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "explanation_parts.h"
#include "floating_point_flags.h"
#include "software_extended.h"
#include "working_number.h"

namespace funkce {
namespace {

// MPFR's flags and exponent range as the caller had them, given back at the
// end of a description: the software working type keeps its state there.
class MpfrStateKept {
public:
    MpfrStateKept() : flags_(mpfr_flags_save()), minimum_(mpfr_get_emin()), maximum_(mpfr_get_emax()) {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
    ~MpfrStateKept() {
        mpfr_set_emin(minimum_);
        mpfr_set_emax(maximum_);
        mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
    }
    MpfrStateKept(const MpfrStateKept&) = delete;
    MpfrStateKept& operator=(const MpfrStateKept&) = delete;

private:
    mpfr_flags_t flags_;
    mpfr_exp_t minimum_, maximum_;
};

// A finite `value` in the form d.ddd…e±XX, with `digits` significant digits,
// or, with `digits` 0, the whole exact expansion of a double.
std::string Scientific(mpfr_ptr value, std::size_t digits) {
    if (mpfr_zero_p(value)) {
        std::string zero = mpfr_signbit(value) ? "-0" : "0";
        if (digits > 1) zero += '.' + std::string(digits - 1, '0');
        return zero + "e+00";
    }
    // A double's exact expansion has at most 767 significant digits.
    constexpr std::size_t kEveryDigit = 800;
    mpfr_exp_t exponent = 0;
    char* raw = mpfr_get_str(nullptr, &exponent, 10, digits == 0 ? kEveryDigit : digits, value, MPFR_RNDN);
    std::string text = raw;
    mpfr_free_str(raw);
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    if (digits == 0) {
        while (text.size() > 1 && text.back() == '0') text.pop_back();
    }
    std::string result = negative ? "-" : "";
    result += text[0];
    if (text.size() > 1) result += '.' + text.substr(1);
    char power[32];
    std::snprintf(power, sizeof power, "e%+03ld", static_cast<long>(exponent - 1));
    return result + power;
}

std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return std::nullopt;
}

int Apply(Operation operation, mpfr_ptr result, mpfr_ptr x, mpfr_rnd_t rounding) {
    switch (operation) {
        case Operation::kSquare: return mpfr_sqr(result, x, rounding);
        case Operation::kSquareRoot: return mpfr_sqrt(result, x, rounding);
        case Operation::kLn: return mpfr_log(result, x, rounding);
    }
    return 0;
}

// The double nearest to operation(x), ties to even, with the double's
// denormals: the significand is as long as the double keeps at that exponent.
double NearestDouble(Operation operation, mpfr_ptr x) {
    constexpr int kPrecision = std::numeric_limits<double>::digits;
    constexpr mpfr_exp_t kLowestNormalExponent = std::numeric_limits<double>::min_exponent;  // 0.1 × 2^-1021
    constexpr mpfr_exp_t kLowestBit = kLowestNormalExponent - kPrecision;                    // 2^-1074 = 0.1 × 2^-1073
    WideNumber r(kPrecision);
    const int ternary = Apply(operation, r.get(), x, MPFR_RNDN);
    if (!mpfr_regular_p(r.get())) return mpfr_get_d(r.get(), MPFR_RNDN);
    const mpfr_exp_t exponent = mpfr_get_exp(r.get());
    if (exponent >= kLowestNormalExponent) return mpfr_get_d(r.get(), MPFR_RNDN);
    const mpfr_prec_t kept = exponent - kLowestBit;  // the bits from 2^-1074 up
    if (kept >= 1) {
        WideNumber shorter(kept);
        Apply(operation, shorter.get(), x, MPFR_RNDN);
        return mpfr_get_d(shorter.get(), MPFR_RNDN);
    }
    const double least = std::copysign(std::numeric_limits<double>::denorm_min(), mpfr_sgn(r.get()));
    if (kept < 0) return std::copysign(0.0, least);
    // Between half the least denormal and the least: the half itself, exactly,
    // rounds to zero (even).
    const bool exactlyHalf = mpfr_cmp_si_2exp(r.get(), mpfr_sgn(r.get()), kLowestBit - 1) == 0;
    const bool magnitudeAbove = ternary * mpfr_sgn(r.get()) < 0;
    return exactlyHalf && !magnitudeAbove ? std::copysign(0.0, least) : least;
}

}  // namespace

ExtendedValue DescribeExtended(ExtendedBits bits) {
    char pattern[24];
    std::snprintf(pattern, sizeof pattern, "%04" PRIX16 "%016" PRIX64, bits.signAndExponent, bits.significand);
    const bool negative = (bits.signAndExponent & 0x8000) != 0;
    const int exponent = bits.signAndExponent & 0x7FFF;
    if (exponent == 0x7FFF) {
        const bool infinite = (bits.significand << 1) == 0;
        return {infinite ? (negative ? "-inf" : "inf") : "nan", pattern};
    }
    const MpfrStateKept kept;
    WideNumber value(64);
    // A denormal's exponent field is 0 and stands for the least normal exponent.
    mpfr_set_uj_2exp(value.get(), bits.significand, (exponent == 0 ? 1 : exponent) - 16383 - 63, MPFR_RNDN);
    if (negative) mpfr_neg(value.get(), value.get(), MPFR_RNDN);
    return {Scientific(value.get(), 21), pattern};
}

DoubleValue DescribeDouble(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char pattern[20];
    std::snprintf(pattern, sizeof pattern, "%016" PRIX64, bits);
    if (const auto name = NonFinite(value)) return {pattern, *name};
    const MpfrStateKept kept;
    WideNumber exact(std::numeric_limits<double>::digits);
    mpfr_set_d(exact.get(), value, MPFR_RNDN);
    return {pattern, Scientific(exact.get(), 0)};
}

std::vector<std::string_view> ConditionNames(std::uint16_t flags) {
    static constexpr std::pair<std::uint16_t, std::string_view> kNames[] = {
        {kInvalidOperation, "invalid"}, {kDenormalOperand, "denormal"}, {kDivisionByZero, "division by zero"},
        {kOverflow, "overflow"},        {kUnderflow, "underflow"},      {kInexact, "inexact"},
    };
    std::vector<std::string_view> names;
    for (const auto& [flag, name] : kNames) {
        if (flags & flag) names.push_back(name);
    }
    return names;
}

std::optional<DoubleValue> CorrectlyRounded(Operation operation, const TextAsRead& reading, std::int64_t powerOfTen) {
    std::string number = reading.sign == '-' ? "-" : "";
    number += reading.integerDigits;
    number += reading.fractionDigits;
    if (reading.integerDigits.empty() && reading.fractionDigits.empty()) number += '0';
    number += 'e' + std::to_string(powerOfTen);

    const MpfrStateKept kept;
    // The text's value lies between its roundings down and up; the operation
    // is monotonic, so where both give one double, so does the value. Each
    // wider reading narrows the interval; only a value that lies on a
    // double's rounding boundary can need it exact, and such a value is read
    // exactly in the end.
    constexpr mpfr_prec_t kWidest = mpfr_prec_t{1} << 24;
    for (mpfr_prec_t precision = 128; precision <= kWidest; precision *= 2) {
        WideNumber below(precision), above(precision);
        const int ternary = mpfr_strtofr(below.get(), number.c_str(), nullptr, 10, MPFR_RNDD);
        mpfr_strtofr(above.get(), number.c_str(), nullptr, 10, MPFR_RNDU);
        const bool zeroOrBelow = mpfr_sgn(below.get()) < 0 || (mpfr_zero_p(below.get()) && ternary == 0);
        if (operation == Operation::kLn && zeroOrBelow) return std::nullopt;
        if (operation == Operation::kSquareRoot && mpfr_sgn(below.get()) < 0) return std::nullopt;
        const double low = NearestDouble(operation, below.get());
        const double high = NearestDouble(operation, above.get());
        if (ternary == 0 || std::memcmp(&low, &high, sizeof low) == 0) return DescribeDouble(low);
    }
    return std::nullopt;
}

std::string_view NameOf(EvaluationStep step) {
    switch (step) {
        case EvaluationStep::kReading: return "reading";
        case EvaluationStep::kOperation: return "operation";
        case EvaluationStep::kNarrowing: return "narrowing";
    }
    return {};
}

std::string_view NameOf(ReadingStop stop) {
    switch (stop) {
        case ReadingStop::kEnd: return "end";
        case ReadingStop::kNoDigits: return "no digits";
        case ReadingStop::kUnexpectedCharacter: return "unexpected character";
        case ReadingStop::kExponentTooLong: return "exponent too long";
        case ReadingStop::kOutOfRange: return "out of range";
    }
    return {};
}

Explanation Explain(Operation operation, std::string_view text, DecimalSeparator separator) {
    return ExplainWith<DefaultExtended>(operation, text, separator);
}

}  // namespace funkce
