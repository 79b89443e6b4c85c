// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "number_to_text.h"

namespace funkce {
namespace {

TEST(Formatting, FifteenDigitsFixedOrScientific) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2,5"},
        // Around 10^15: the last integers in fixed form, then scientific.
        {999999999999999.0, "999999999999999"},
        {999999999999999.4, "999999999999999"},
        {999999999999999.6, "1E15"},
        {1e15, "1E15"},
        {-1e15, "-1E15"},
        {1234567890123456.0, "1,23456789012346E15"},
        {100000000000000.0, "100000000000000"},
        {123456789012345.6, "123456789012346"},
        // Around 10^-4: fixed down to 0.0001, then scientific.
        {0.0001, "0,0001"},
        {0.00012345, "0,00012345"},
        {0.0009999, "0,0009999"},
        {0.00009999, "9,999E-5"},
        {0.000099999999999999999, "0,0001"},
        {0.001, "0,001"},
        {0.5, "0,5"},
        // A carry out of the first digit leaves a single 1 one place higher.
        {0.99999999999999989, "1"},
        {9.9999999999999995e22, "1E23"},
        {-9.99999999999999999e-8, "-1E-7"},
        {99999.999999999996, "100000"},
        // The 16th digit decides alone, after rounding to 18 digits.
        {1.4142135623730951, "1,4142135623731"},
        {0.1 + 0.2, "0,3"},
        {1.0000000000000049, "1"},
        {1.000000000000005, "1,00000000000001"},
        // The extremes of double.
        {DBL_MAX, "1,79769313486232E308"},
        {DBL_MIN, "2,2250738585072E-308"},
        {4.9406564584124654e-324, "4,94065645841247E-324"},
        {-DBL_TRUE_MIN * 3, "-1,48219693752374E-323"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberToText(c.value, DecimalSeparator::Comma()), c.text) << c.value;
    }
}

TEST(Formatting, UsesTheGivenSeparatorAndNeverThousandsSeparators) {
    EXPECT_EQ(NumberToText(1234567.25, DecimalSeparator::Point()), "1234567.25");
    EXPECT_EQ(NumberToText(1.5e-9, DecimalSeparator::Point()), "1.5E-9");
    EXPECT_EQ(NumberToText(1.5, *DecimalSeparator::FromUtf8("\u066B")), "1\u066B5");
    EXPECT_EQ(NumberToText(-0.0625, *DecimalSeparator::FromUtf8("\u066B")), "-0\u066B0625");
}

}  // namespace
}  // namespace funkce
