// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "correctly_rounded.h"
#include "number_reading.h"
#include "powers_of_ten.h"
#include "text_functions.h"

namespace funkce {
namespace {

const DecimalSeparator kComma = DecimalSeparator::Comma();

// The value the reading every calculation starts with gives, exactly (`long
// double` holds every extended value where it is the x87 type or
// binary128), or nothing where the text is not a number.
std::optional<long double> ReadOrNothing(const std::string& text, DecimalSeparator separator) {
    WorkingNumber value = 0;
    const bool read = ReadNumber<DefaultExtended>(text, separator, value);
    DefaultExtended::ClearFlags();
    return read ? std::optional(DefaultExtended::ToLongDouble(value)) : std::nullopt;
}

long double Read(const std::string& text, DecimalSeparator separator = kComma) {
    const std::optional<long double> value = ReadOrNothing(text, separator);
    if (!value) ADD_FAILURE() << '"' << text << "\" is not read as a number";
    return value.value_or(std::nanl(""));
}

bool Converts(const std::string& text, DecimalSeparator separator = kComma) {
    return ReadOrNothing(text, separator).has_value();
}

TEST(Conversion, AcceptsSignsSpacesAndTheSeparatorWhereTheyMayStand) {
    struct Case {
        const char* text;
        long double value;
    };
    // 0.01 and 0.1 as the extended values nearest to them, written exactly:
    // a decimal long double literal rounds to binary128 where that is the type.
    const Case cases[] = {
        {"   3", 3},
        {"3   ", 3},
        {"-3", -3},
        {"+3", 3},
        {"3,", 3},
        {",5", 0.5L},
        {"+,", 0},
        {"1e+2", 100},
        {"1E-2", 0xA3D70A3D70A3D70Ap-70L},
        {"1e", 1},
        {"1e+", 1},
        {"2,5e1", 25},
        {"007", 7},
        {"1E0000000000002", 100},
        {"1E-0000001", 0xCCCCCCCCCCCCCCCDp-67L},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.value) << '"' << c.text << '"';
}

TEST(Conversion, RejectsWhatIsNotANumber) {
    for (const char* text :
         {"",      " ",   "+",    "-",   "- 3", "+-3",    "\t3",       "3\t", "3\n",   "E5",   "e",     "1,2,3",
          "1 000", "1.5", "0x10", "inf", "nan", "1E5000", "1E-5000 x", "3 4", "1E2,5", "1EE2", "1E+-2", ",,"}) {
        EXPECT_FALSE(Converts(text)) << '"' << text << '"';
    }
}

TEST(Conversion, LoneSeparatorIsZeroAndMinusMakesItNegative) {
    EXPECT_EQ(Read(","), 0);
    EXPECT_FALSE(std::signbit(Read(",")));
    EXPECT_FALSE(std::signbit(Read("+,")));
    EXPECT_TRUE(std::signbit(Read("-,")));
    EXPECT_TRUE(std::signbit(Read("-0")));
    EXPECT_TRUE(std::signbit(Read("-0E-4999"))) << "stays negative however far it is divided";
    EXPECT_FALSE(Converts(",", DecimalSeparator::Point()));
    EXPECT_EQ(Read(".", DecimalSeparator::Point()), 0);
}

TEST(Conversion, SeparatorMayBeAnyOneCodePoint) {
    const DecimalSeparator arabic = *DecimalSeparator::FromUtf8("\u066B");
    EXPECT_EQ(Read("1\u066B5", arabic), 1.5L);
    EXPECT_EQ(Read("\u066B", arabic), 0);
    EXPECT_FALSE(Converts("1,5", arabic));
    EXPECT_FALSE(Converts("1\xD9", arabic)) << "half a separator";
}

TEST(Conversion, ExponentReadingStopsOnceItReachesFiveHundred) {
    EXPECT_TRUE(Converts("0E4999"));
    EXPECT_FALSE(Converts("0E5000")) << "its last digit is left unread";
    EXPECT_FALSE(Converts("0E50000"));
    EXPECT_TRUE(Converts("0E499"));
    EXPECT_TRUE(Converts("0E4990")) << "4990 reaches the limit with its last digit";
    EXPECT_FALSE(Converts("0E49900"));
    EXPECT_FALSE(Converts("1E4999")) << "read whole, then too large";
    EXPECT_EQ(Read("1E-4999"), 0) << "read whole, then too small: underflow is no error";
}

TEST(Conversion, LargestAndSmallestMagnitudes) {
    EXPECT_TRUE(Converts("1E4932"));
    EXPECT_TRUE(Converts("-1E4932"));
    EXPECT_FALSE(Converts("1E4933"));
    EXPECT_FALSE(Converts("-1E4933"));
    EXPECT_FALSE(Converts("11897,4E4928")) << "just above the largest extended value";
    EXPECT_TRUE(Converts("11897,3E4928"));

    const long double denormal = Read("1E-4940");
    EXPECT_GT(denormal, 0);
    EXPECT_LT(denormal, 0x1p-16382L) << "below the smallest normal extended value";
    EXPECT_EQ(Read("3,6451995318824746025E-4951"), 0x1p-16445L) << "the smallest denormal";
    EXPECT_EQ(Read("1,8E-4951"), 0) << "below half of the smallest denormal";
    EXPECT_EQ(Read("1E-4960"), 0);
}

// Digits accumulate as value × 10 + digit, each step rounded: on a long
// integer this differs in the last bit from the correctly rounded value.
TEST(Conversion, DigitsAccumulateWithARoundingAtEachStep) {
    const std::string text = "123456789012345678901234567890";
    EXPECT_EQ(Read(text), 0xC77487FB61B9F076p33L);
    EXPECT_NE(Read(text), CorrectlyRoundedExtended(text));
}

// 10^m is applied as up to three rounded factors, not as one exact power.
TEST(Conversion, ScalesByThreeRoundedFactorsOfTen) {
    struct Case {
        const char* text;
        long double value;
    };
    const Case cases[] = {
        {"1E300", 0xBF21E44003ACDD2Cp+933L},   {"1E-300", 0xAB70FE17C79AC6CBp-1060L},
        {"1E1000", 0xF38DB1F9DD3DAC06p+3258L}, {"1E4000", 0xD1BA8323FE558C62p+13224L},
        {"1E-100", 0xDFF9772470297EBDp-396L},  {"0,000000000000000000000000000000000001E-64", 0xDFF9772470297EBDp-396L},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.value) << c.text;
}

// Fraction digits beyond 5120 decimal places make the value 0 even where the
// exact quotient would be a normal number.
TEST(Conversion, DivisionByTenToTheFiveThousandOneHundredTwentiethOrMoreGivesZero) {
    const auto text = [](std::size_t fractionDigits) {
        return "1" + std::string(3900, '0') + "," + std::string(fractionDigits, '0') + "E-4999";
    };
    EXPECT_GT(Read(text(120)), 0) << "divided by 10^5119";
    EXPECT_EQ(Read(text(121)), 0) << "divided by 10^5120";
    EXPECT_EQ(Read(text(1000)), 0);
}

TEST(Conversion, OverflowDuringAccumulationFailsEvenIfScalingWouldBringItBack) {
    EXPECT_FALSE(Converts("1" + std::string(5000, '0') + "E-4999"));
    EXPECT_FALSE(Converts("1" + std::string(5000, '0') + "," + std::string(6000, '0')));
}

TEST(Conversion, HandlesMillionsOfDigits) {
    const std::string tiny = "0," + std::string(10'000'000, '0') + "1";
    EXPECT_EQ(Read(tiny), 0);
    const std::string huge(10'000'000, '9');
    EXPECT_FALSE(Converts(huge));
    std::string nines = std::string(5'000'000, '9') + "x";
    EXPECT_FALSE(Converts(nines));
}

}  // namespace
}  // namespace funkce

namespace funkce {
namespace {

// Each stored power is the extended value nearest to the exact power, as the
// C library's correctly rounded reading gives it.
TEST(PowersOfTen, AreTheNearestExtendedValues) {
    const auto expectTable = [](const ScaledInteger* table, int size, int step) {
        for (int i = 0; i < size; ++i) {
            const std::string text = "1e" + std::to_string(i * step);
            const long double stored =
                std::ldexp(static_cast<long double>(table[i].significand), table[i].binaryExponent);
            EXPECT_EQ(stored, CorrectlyRoundedExtended(text)) << text;
        }
    };
    expectTable(kPowersOfTenBy1, 32, 1);
    expectTable(kPowersOfTenBy32, 16, 32);
    expectTable(kPowersOfTenBy512, 10, 512);
}

}  // namespace
}  // namespace funkce

namespace funkce {
namespace {

// The reading takes shortcuts (an integer while the value is small, no
// additions once they cannot change it); on random digits it must still give
// what value × 10 + digit, rounded at every step, gives.
TEST(Conversion, ShortcutsGiveWhatEveryRoundedStepGives) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<std::size_t> length(1, 400), fractionAt(0, 400);
    for (int trial = 0; trial < 3000; ++trial) {
        std::string digits;
        const std::size_t count = length(random);
        for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + digit(random));
        [[maybe_unused]] const DefaultExtended::CalculationScope extendedRange;
        WorkingNumber expected = 0;
        for (char c : digits) expected = DefaultExtended::Fenced(expected * 10 + WorkingNumber(c - '0'));

        const std::size_t split = std::min(fractionAt(random), count);
        const std::string_view all(digits);
        std::string text(all.substr(0, split));
        text += ',';
        text += all.substr(split);
        text += 'E';
        text += std::to_string(count - split);
        if (DefaultExtended::IsInfinite(expected)) {
            EXPECT_FALSE(Converts(text)) << text;
        } else {
            EXPECT_EQ(Read(text), DefaultExtended::ToLongDouble(expected)) << text;
        }
    }
}

}  // namespace
}  // namespace funkce
