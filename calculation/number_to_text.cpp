// SPDX-License-Identifier: MIT
#include "number_to_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace funkce {
namespace {

constexpr int kShownDigits = 15;
constexpr int kExactDigits = 18;
// Decimal exponents (of 0.d1d2… × 10^E) written in fixed form.
constexpr int kFixedMinExponent = -3;
constexpr int kFixedMaxExponent = 15;

struct Digits {
    char digits[kExactDigits];
    std::size_t count;  // significant digits kept, the last one not zero
    int exponent;       // the magnitude is 0.d1d2… × 10^exponent
};

// The magnitude rounded exactly to 18 significant digits, then to 15 by the
// 16th digit alone: the two roundings are deliberate and visible, e.g. √2
// shows as 1.4142135623731.
Digits SignificantDigits(double value, std::string* eighteenDigits) {
    // The sign only for the 18 digits shown to an observer.
    char signedText[33];
    signedText[0] = '-';
    char* const text = signedText + 1;
    const auto written = std::to_chars(text, signedText + sizeof signedText, std::fabs(value),
                                       std::chars_format::scientific, kExactDigits - 1)
                             .ptr;
    if (eighteenDigits != nullptr) {
        const char* const begin = std::signbit(value) ? signedText : text;
        *eighteenDigits = std::string(begin, static_cast<std::size_t>(written - begin));
    }
    // text: d.ddddddddddddddddde±x…
    Digits d;
    d.digits[0] = text[0];
    for (int i = 1; i < kExactDigits; ++i) d.digits[i] = text[i + 1];
    const char* p = text + kExactDigits + 2;  // after the 'e'
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    for (; p != written; ++p) exponent = exponent * 10 + (*p - '0');
    d.exponent = (negativeExponent ? -exponent : exponent) + 1;

    d.count = kShownDigits;
    if (d.digits[kShownDigits] >= '5') {
        int i = kShownDigits - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits[0] = '1';
            d.count = 1;
            ++d.exponent;
        }
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

}  // namespace

std::string NumberToText(double value, DecimalSeparator separator) { return NumberToText(value, separator, nullptr); }

std::string NumberToText(double value, DecimalSeparator separator, std::string* eighteenDigits) {
    if (value == 0) {
        if (eighteenDigits != nullptr) eighteenDigits->assign(1, '0');
        return "0";
    }
    const Digits d = SignificantDigits(value, eighteenDigits);
    const std::string_view digits(d.digits, d.count);
    const std::string_view point = separator.Utf8();
    const std::size_t k = d.count;
    const int e = d.exponent;

    // The longest text: "-", 15 digits, a four-byte separator, "E-324".
    char buffer[32];
    char* out = buffer;
    const auto put = [&out](std::string_view piece) { out = std::copy(piece.begin(), piece.end(), out); };
    const auto zeros = [&out](std::size_t count) { out = std::fill_n(out, count, '0'); };

    if (std::signbit(value)) put("-");
    if (e > kFixedMaxExponent || e < kFixedMinExponent) {
        put(digits.substr(0, 1));
        if (k > 1) {
            put(point);
            put(digits.substr(1));
        }
        put("E");
        out = std::to_chars(out, buffer + sizeof buffer, e - 1).ptr;
    } else if (e > 0) {
        const std::size_t whole = static_cast<std::size_t>(e);  // digits before the point
        if (k <= whole) {
            put(digits);
            zeros(whole - k);
        } else {
            put(digits.substr(0, whole));
            put(point);
            put(digits.substr(whole));
        }
    } else {
        put("0");
        put(point);
        zeros(static_cast<std::size_t>(-e));
        put(digits);
    }
    return std::string(buffer, out);
}

}  // namespace funkce
