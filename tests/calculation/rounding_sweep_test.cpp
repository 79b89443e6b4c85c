// SPDX-License-Identifier: MIT
// The rounding of numbers to text swept around every rounding midpoint of a
// range of decimal exponents, as float parsers sweep theirs: the doubles on
// both sides of each midpoint, against a reference built from each double's
// exact decimal expansion. The two roundings are those the field shows: to 18
// significant digits, to nearest with ties to even, then to 15 by the 16th
// digit alone.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "number_to_text.h"

namespace funkce {
namespace {

// A decimal number as significant digits (no leading or trailing zero) and
// the exponent of 0.DIGITS × 10^exponent.
struct Decimal {
    std::string digits;
    long exponent;
    bool operator==(const Decimal&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Decimal& d) { return out << "0." << d.digits << "E" << d.exponent; }

void StripZeros(Decimal& d) {
    const std::size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d = {"", 0};
        return;
    }
    d.digits.erase(0, first);
    d.exponent -= static_cast<long>(first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Adds one to the last of `d`'s digits, carrying.
void RoundUp(Decimal& d) {
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
        // All nines: a single one, a place higher.
        d.digits.front() = '1';
        ++d.exponent;
    } else {
        ++d.digits[i - 1];
    }
}

// The exact decimal expansion of `value`: a double has at most 767
// significant digits.
Decimal ExactExpansion(double value) {
    mpfr_t exact;
    mpfr_init2(exact, 53);
    mpfr_set_d(exact, std::fabs(value), MPFR_RNDN);
    mpfr_exp_t exponent = 0;
    char* text = mpfr_get_str(nullptr, &exponent, 10, 800, exact, MPFR_RNDN);
    Decimal d{text, static_cast<long>(exponent)};
    mpfr_free_str(text);
    mpfr_clear(exact);
    StripZeros(d);
    return d;
}

// What the field should show of `value`, from its exact expansion.
Decimal Reference(double value) {
    Decimal exact = ExactExpansion(value);
    exact.digits.resize(std::max<std::size_t>(exact.digits.size(), 19), '0');
    Decimal d{exact.digits.substr(0, 18), exact.exponent};
    const std::string_view rest = std::string_view(exact.digits).substr(18);
    const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool half = rest[0] == '5' && !aboveHalf;
    if (aboveHalf || (half && (d.digits[17] - '0') % 2 == 1)) RoundUp(d);
    const bool up = d.digits[15] >= '5';
    d.digits.resize(15);
    if (up) RoundUp(d);
    StripZeros(d);
    return d;
}

// The number `text` shows (with the point as separator), its sign aside.
Decimal Shown(const std::string& text) {
    std::string mantissa = text.substr(text[0] == '-' ? 1 : 0);
    long exponent = 0;
    if (const std::size_t e = mantissa.find('E'); e != std::string::npos) {
        exponent = std::stol(mantissa.substr(e + 1));
        mantissa.resize(e);
    }
    const std::size_t point = mantissa.find('.');
    Decimal d{mantissa, exponent};
    if (point == std::string::npos) {
        d.exponent += static_cast<long>(mantissa.size());
    } else {
        d.digits.erase(point, 1);
        d.exponent += static_cast<long>(point);
    }
    StripZeros(d);
    return d;
}

// The doubles nearest the decimal `digits` × 10^exponent: the two on either
// side (one when it is a double) and the next ones out.
std::vector<double> DoublesAround(const std::string& digits, long exponent) {
    mpfr_t midpoint;
    mpfr_init2(midpoint, 256);
    mpfr_strtofr(midpoint, (digits + "e" + std::to_string(exponent)).c_str(), nullptr, 10, MPFR_RNDN);
    const double below = mpfr_get_d(midpoint, MPFR_RNDD), above = mpfr_get_d(midpoint, MPFR_RNDU);
    mpfr_clear(midpoint);
    return {std::nextafter(below, 0.0), below, above, std::nextafter(above, HUGE_VAL)};
}

TEST(RoundingSweep, EveryMidpointOfTheTwoRoundingsAgainstTheExactExpansion) {
    std::mt19937_64 random(15);
    std::uniform_int_distribution<long long> prefix(100'000'000'000'000, 999'999'999'999'999);
    std::size_t cases = 0;
    int wrong = 0;
    // Decimal exponents across the fixed form and beyond it on both sides,
    // and at the ends of the double's range.
    std::vector<long> exponents;
    for (long e = -40; e <= 40; ++e) exponents.push_back(e);
    for (const long e : {-307L, -300L, 290L, 300L}) exponents.push_back(e);
    for (const long exponent : exponents) {
        for (int i = 0; i < 300 && wrong < 10; ++i) {
            // The first and the last 15-digit prefixes, then random ones.
            const std::string p = std::to_string(i == 0   ? 100'000'000'000'000
                                                 : i == 1 ? 999'999'999'999'999
                                                          : prefix(random));
            // P5: the midpoint of the rounding to 15 digits. P4995: the
            // midpoint of the rounding to 18 digits that makes the 16th a 5.
            for (const std::string& midpoint : {p + "5", p + "4995"}) {
                const long scale = exponent - static_cast<long>(midpoint.size());
                for (const double magnitude : DoublesAround(midpoint, scale)) {
                    if (!std::isfinite(magnitude) || magnitude == 0) continue;
                    const double value = cases % 2 == 0 ? magnitude : -magnitude;
                    ++cases;
                    const std::string text = NumberToText(value, DecimalSeparator::Point());
                    const Decimal expected = Reference(value);
                    if (Shown(text) != expected || text.starts_with('-') != (value < 0)) {
                        ++wrong;
                        ADD_FAILURE() << "value " << ExactExpansion(value) << " (near " << midpoint << "E" << scale
                                      << ") shows as " << text << ", the reference " << expected;
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 200'000u);
    RecordProperty("cases", std::to_string(cases));
}

}  // namespace
}  // namespace funkce
