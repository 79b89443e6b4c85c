#include <cstdint>

#include "error_kind.h"
#include "floating_point_environment.h"
#include "number_reading.h"
#include "powers_of_ten.h"
#include "text_functions.h"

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

// The digits as working numbers: adding one from memory is cheaper than
// converting the character's integer on the way.
constexpr WorkingNumber kDigitValues[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Below this, value × 10 + digit stays under 2^63: the step is exact in an
// integer just as in extended precision, and the integer is much faster.
constexpr std::int64_t kExactIntegerLimit = 100'000'000'000'000'000;

// From here on, value × 10 is a multiple of 2^7 at least, so adding a digit
// (less than half of that) rounds back to value × 10: only the
// multiplications still change the value.
constexpr WorkingNumber kDigitsStopCounting = 0x1p68L;

// The value of the digits read so far, integer and fraction digits alike:
// value × 10 + digit for each, every step rounded to extended.
class DigitAccumulator {
public:
    // Returns the end of the run of digits that starts at p.
    const char* Accumulate(const char* p, const char* end) {
        if (!inUnit_) {
            for (; p != end && IsDigit(*p); ++p) {
                if (integer_ >= kExactIntegerLimit) {
                    value_ = static_cast<WorkingNumber>(integer_);
                    inUnit_ = true;
                    break;
                }
                integer_ = integer_ * 10 + (*p - '0');
            }
            if (!inUnit_) return p;
        }
        for (; p != end && IsDigit(*p) && value_ < kDigitsStopCounting; ++p) {
            value_ = value_ * 10 + kDigitValues[*p - '0'];
        }
        for (; p != end && IsDigit(*p); ++p) {
            value_ = value_ * 10;
            // An infinite value stays infinite and raises nothing new, so the
            // remaining digits need only be skipped; the unit is slow on infinity.
            if (IsInfinite(value_)) [[unlikely]] return SkipDigits(p + 1, end);
        }
        return p;
    }

    WorkingNumber Value() const { return inUnit_ ? value_ : static_cast<WorkingNumber>(integer_); }

private:
    std::int64_t integer_ = 0;
    bool inUnit_ = false;
    WorkingNumber value_ = 0;
};

// Applies 10^m in up to three factors, each rounded: 10^(m mod 32), then
// 10^(32·((m div 32) mod 16)), then 10^(512·(m div 512)).
template <typename Apply>
WorkingNumber ApplyPowerOfTen(WorkingNumber value, std::int64_t m, Apply apply) {
    value = apply(value, kPowersOfTenBy1[m % 32]);
    if (const auto i = (m / 32) % 16; i != 0) value = apply(value, kPowersOfTenBy32[i]);
    if (const auto i = m / 512; i != 0) value = apply(value, kPowersOfTenBy512[i]);
    return value;
}

WorkingNumber ScaleByPowerOfTen(WorkingNumber value, std::int64_t n) {
    if (n > 0) {
        // n never exceeds 4999: the exponent is read no further than that.
        return ApplyPowerOfTen(value, n, [](WorkingNumber v, WorkingNumber p) { return v * p; });
    }
    if (n < 0) {
        if (-n >= kVanishingDivisorExponent) return 0;
        return ApplyPowerOfTen(value, -n, [](WorkingNumber v, WorkingNumber p) { return v / p; });
    }
    return value;
}

// Reads the number with every exception masked; overflow and invalid
// operation are judged afterwards from the flags. Returns false when the text
// is not a number.
bool Read(std::string_view text, std::string_view separator, WorkingNumber& result) {
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

    DigitAccumulator digits;
    const char* const integerStart = p;
    p = digits.Accumulate(p, end);
    bool consumed = p != integerStart;

    std::int64_t fractionDigits = 0;
    if (StartsWith(p, end, separator)) {
        p += separator.size();
        consumed = true;
        const char* const fractionStart = p;
        p = digits.Accumulate(p, end);
        fractionDigits = p - fractionStart;
    }
    if (!consumed) return false;

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        for (; p != end && IsDigit(*p) && exponent < kExponentReadingLimit; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }

    while (p != end && *p == ' ') ++p;
    if (p != end) return false;

    WorkingNumber value = ScaleByPowerOfTen(digits.Value(), exponent - fractionDigits);
    if (negative) value = -value;
    result = Fenced(value);
    return (RaisedFlags() & (kInvalidOperation | kOverflow)) == 0;
}

}  // namespace

bool ReadNumber(std::string_view text, DecimalSeparator separator, WorkingNumber& value) noexcept {
    // The reading's own environment differs from the process's only in its
    // trap masks, which this process never unmasks; it matters where a caller
    // has loaded another precision or rounding. Loading a control word is
    // slow enough to be worth skipping when it would change nothing.
    const std::uint16_t callerControlWord = ReadControlWord();
    if (callerControlWord != kControlWord) LoadControlWord(kControlWord);
    if (RaisedFlags() != 0) ClearFlags();  // clearing is slow, and they are clear as a rule
    const bool ok = Read(text, separator.Utf8(), value);
    if (callerControlWord != kControlWord) LoadControlWord(callerControlWord);
    return ok;
}

WorkingNumber TextToNumber(std::string_view text, DecimalSeparator separator) {
    WorkingNumber value = 0;
    const bool ok = ReadNumber(text, separator, value);
    ClearFlags();
    if (!ok) Raise(ErrorKind::kConvertError, text);
    return value;
}

}  // namespace funkce
