// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "all_working_types.h"
#include "evaluation.h"

namespace funkce {
namespace {

// Logarithms whose exact value lies so close to a rounding boundary that the
// x87 unit's fyl2x, which is not correctly rounded, lands on the neighbouring
// double, and the 15-digit text shows it. The software type rounds correctly;
// the unit may give either neighbour (processors differ in the last bit).
TEST(LogarithmRounding, SoftwareRoundsCorrectlyWhereTheUnitMayNot) {
    struct Case {
        const char* text;
        const char* correctlyRounded;
        const char* neighbour;
    };
    const Case cases[] = {
        {"2,769e+617", "1421,71348862152", "1421,71348862151"},
        {"3629,7156431266559453481", "8,19690958896372", "8,19690958896371"},
    };
    const DecimalSeparator comma = DecimalSeparator::Comma();
    for (const Case& c : cases) {
        EXPECT_EQ(TryEvaluateWith<SoftwareExtended>(Operation::kLn, c.text, comma).newText, c.correctlyRounded)
            << c.text;
#if FUNKCE_HAS_HARDWARE_EXTENDED
        const std::string unit = TryEvaluateWith<HardwareExtended>(Operation::kLn, c.text, comma).newText;
        EXPECT_TRUE(unit == c.correctlyRounded || unit == c.neighbour) << c.text << " gave " << unit;
#endif
    }
}

}  // namespace
}  // namespace funkce
