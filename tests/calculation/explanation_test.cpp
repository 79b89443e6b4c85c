// SPDX-License-Identifier: MIT
// The explanation of an evaluation: its values against an independent
// computation, its reading's parts, the step of each error, and both working
// types giving the same steps.
#include "explanation.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "all_working_types.h"
#include "floating_point_flags.h"

namespace funkce {
namespace {

const DecimalSeparator kPoint = DecimalSeparator::Point();

// The 80-bit pattern of a value MPFR holds with 64 bits, derived from its
// definition: sign, exponent biased by 16383, significand with its leading bit.
std::string PatternOf(mpfr_srcptr value) {
    // The sign goes in the top bit of the 16-bit sign-and-exponent field, which takes the first
    // four hex digits of the pattern.
    const unsigned sign = mpfr_signbit(value) ? 0x8000 : 0;
    mpfr_t magnitude;
    mpfr_init2(magnitude, 64);
    // MPFR gives the exponent as value = 0.1… × 2^e, a significand in [1/2, 1). With the magnitude
    // scaled by 2^(64 - e), the significand becomes a 64-bit integer with its top bit set, which
    // is the extended format's explicit leading bit.
    mpfr_abs(magnitude, value, MPFR_RNDN);
    // value = 0.1… × 2^e: the significand is the value × 2^(64 - e).
    const long exponent = mpfr_get_exp(magnitude);
    mpfr_mul_2si(magnitude, magnitude, 64 - exponent, MPFR_RNDN);
    const std::uintmax_t significand = mpfr_get_uj(magnitude, MPFR_RNDN);
    mpfr_clear(magnitude);
    char text[24];
    // The extended format writes the value as 1.… × 2^(e - 1), so the biased exponent is e - 1 +
    // 16383. For 2 (0.1 × 2^2) that gives 16384.
    std::snprintf(text, sizeof text, "%04X%016jX", sign | static_cast<unsigned>(exponent - 1 + 16383), significand);
    return text;
}

std::string PatternOf(double value) {
    std::uint64_t bits;
    // Copies the double's bytes to read its IEEE bits. The 16 hex digits then show sign, exponent
    // and fraction as stored.
    std::memcpy(&bits, &value, sizeof bits);
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIX64, bits);
    return text;
}

// The extended value read, the result and the double, computed with MPFR
// alone: for texts the reading converts with one rounding (at most 19
// digits, scaled by a power of ten up to 10^27, which the extended format
// holds exactly), and for the two operations the extended format rounds
// correctly on both types.
struct Independent {
    // Each field is a hex pattern: 20 digits for the two extended values and 16 for the double.
    std::string read, result, narrowed;
};

Independent Computed(Operation operation, const char* text) {
    mpfr_t x, y;
    // 64 bits of precision match the extended format's significand, so each MPFR rounding lands
    // where the extended type's does.
    mpfr_inits2(64, x, y, static_cast<mpfr_ptr>(nullptr));
    mpfr_strtofr(x, text, nullptr, 10, MPFR_RNDN);
    // Any operation other than kSquare is taken as a square root, so only those two operations may
    // be passed in.
    if (operation == Operation::kSquare) {
        mpfr_sqr(y, x, MPFR_RNDN);
    } else {
        mpfr_sqrt(y, x, MPFR_RNDN);
    }
    // The double comes from the 64-bit result with a second rounding. That repeats the program's
    // path from extended to double, double rounding included.
    Independent computed{PatternOf(x), PatternOf(y), PatternOf(mpfr_get_d(y, MPFR_RNDN))};
    mpfr_clears(x, y, static_cast<mpfr_ptr>(nullptr));
    return computed;
}

// An empty typed fixture: every TYPED_TEST below runs once for each working type in WorkingTypes.
template <class Extended>
class ExplanationTest : public ::testing::Test {};

#if FUNKCE_HAS_HARDWARE_EXTENDED
using WorkingTypes = ::testing::Types<HardwareExtended, SoftwareExtended>;
#else
using WorkingTypes = ::testing::Types<SoftwareExtended>;
#endif
// The hardware type is listed only in builds that have it, so the software type is always tested.
TYPED_TEST_SUITE(ExplanationTest, WorkingTypes);

TYPED_TEST(ExplanationTest, PatternsAreThoseOfAnIndependentComputation) {
    const struct {
        Operation operation;
        const char* text;
        const char* result;  // by hand, where the pattern is well known
        const char* narrowed;
    } cases[] = {
        {Operation::kSquareRoot, "2", "3FFFB504F333F9DE6484", "3FF6A09E667F3BCD"},
        {Operation::kSquare, "3", "40029000000000000000", "4022000000000000"},
        {Operation::kSquareRoot, "29419", nullptr, nullptr},  // rounded twice: extended, then double
        {Operation::kSquare, "-1.5e-20", nullptr, nullptr},   // a negative value read
        {Operation::kSquareRoot, "0.1", nullptr, nullptr},    // 1 / 10, one rounding
    };
    for (const auto& c : cases) {
        // The explanation and the MPFR computation start from the same text, so each of the three
        // patterns must match.
        const Explanation explanation = ExplainWith<TypeParam>(c.operation, c.text, kPoint);
        const Independent expected = Computed(c.operation, c.text);
        // Assertion rather than expectation: the dereferences below need all three values, and a
        // missing one stops the test.
        ASSERT_TRUE(explanation.read && explanation.result && explanation.narrowed) << c.text;
        EXPECT_EQ(explanation.read->bits, expected.read) << c.text;
        EXPECT_EQ(explanation.result->bits, expected.result) << c.text;
        EXPECT_EQ(explanation.narrowed->bits, expected.narrowed) << c.text;
        // A null hand-written pattern means only the MPFR comparison applies to that case.
        if (c.result) {
            EXPECT_EQ(explanation.result->bits, c.result) << c.text;
        }
        if (c.narrowed) {
            EXPECT_EQ(explanation.narrowed->bits, c.narrowed) << c.text;
        }
    }
}

TYPED_TEST(ExplanationTest, SaysWhereTheDoubleIsNotTheCorrectlyRoundedOne) {
    // √29419 in extended lies just above a double's midpoint and rounds to it,
    // the midpoint then to even: one unit below the nearest double.
    const Explanation twice = ExplainWith<TypeParam>(Operation::kSquareRoot, "29419", kPoint);
    // The comparison below needs the correctly rounded double, so its absence stops the test.
    ASSERT_TRUE(twice.correctlyRounded);
    EXPECT_TRUE(twice.DiffersFromCorrectlyRounded());
    EXPECT_EQ(twice.narrowed->bits, "406570A1341DCB32");
    EXPECT_EQ(twice.correctlyRounded->bits, "406570A1341DCB31");
    // This is the exact expansion of the pattern ending in 31, the double the result would have
    // with a single rounding.
    EXPECT_EQ(twice.correctlyRounded->exact, "1.71519678171339847949639079160988330841064453125e+02");

    // √29418 does not sit next to a midpoint, so the two roundings agree and the correctly rounded
    // double equals the narrowed one.
    const Explanation once = ExplainWith<TypeParam>(Operation::kSquareRoot, "29418", kPoint);
    EXPECT_FALSE(once.DiffersFromCorrectlyRounded());
    ASSERT_TRUE(once.correctlyRounded);
    EXPECT_EQ(once.correctlyRounded->bits, once.narrowed->bits);
}

TYPED_TEST(ExplanationTest, DescribesEachValueExactly) {
    const Explanation e = ExplainWith<TypeParam>(Operation::kSquareRoot, "2", kPoint);
    EXPECT_EQ(e.read->decimal, "2.00000000000000000000e+00");
    EXPECT_EQ(e.result->decimal, "1.41421356237309504876e+00");  // 21 significant digits
    EXPECT_EQ(e.narrowed->exact, "1.4142135623730951454746218587388284504413604736328125e+00");
    // The exact double 1.41421356237309514547… rounded to 18 digits: the 19th digit is a 5
    // followed by 47, so it rounds up to …515. The 15-digit text below then rounds
    // 1.41421356237309|5 up on its 16th digit to 1.41421356237310 and drops the trailing zero.
    EXPECT_EQ(e.eighteenDigits, "1.41421356237309515e+00");
    EXPECT_EQ(e.outcome.newText, "1.4142135623731");
    EXPECT_EQ(e.conditionsAfterOperation, std::vector<std::string_view>{"inexact"});
    // A double's exact expansion, down to its last digit.
    const Explanation least = ExplainWith<TypeParam>(Operation::kSquareRoot, "2.5e-647", kPoint);
    ASSERT_TRUE(least.narrowed);
    EXPECT_EQ(least.narrowed->bits, "0000000000000001");
    // The 751 digits make up the first digit, the separator and 750 more, and "e-324" adds 5
    // characters.
    EXPECT_EQ(least.narrowed->exact.size(), 751 + 1 + 5) << "2^-1074 has 751 significant digits";
    EXPECT_TRUE(
        least.narrowed->exact.starts_with("4.940656458412465441765687928682213723650598026143247644255856825006755"));
    EXPECT_TRUE(least.narrowed->exact.ends_with("625e-324"));
}

TYPED_TEST(ExplanationTest, TellsWhereAndWhyTheReadingStopped) {
    const struct {
        const char* text;
        std::optional<char> sign;
        std::string_view integer, fraction, exponent;
        std::size_t stoppedAt;
        ReadingStop stop;
    } cases[] = {
        {" -12.5e3 ", '-', "12", "5", "e3", 9, ReadingStop::kEnd},
        {"abc", std::nullopt, "", "", "", 0, ReadingStop::kNoDigits},
        {"+", '+', "", "", "", 1, ReadingStop::kNoDigits},
        {".", std::nullopt, "", "", "", 1, ReadingStop::kEnd},
        {"1,5", std::nullopt, "1", "", "", 1, ReadingStop::kUnexpectedCharacter},
        {"1e4999", std::nullopt, "1", "", "e4999", 6, ReadingStop::kOutOfRange},
        {"1e49999", std::nullopt, "1", "", "e4999", 6, ReadingStop::kExponentTooLong},
        {"1.5e", std::nullopt, "1", "5", "e", 4, ReadingStop::kEnd},
    };
    for (const auto& c : cases) {
        const Explanation e = ExplainWith<TypeParam>(Operation::kSquare, c.text, kPoint);
        EXPECT_EQ(e.reading.sign, c.sign) << c.text;
        EXPECT_EQ(e.reading.integerDigits, c.integer) << c.text;
        EXPECT_EQ(e.reading.fractionDigits, c.fraction) << c.text;
        EXPECT_EQ(e.reading.exponentText, c.exponent) << c.text;
        EXPECT_EQ(e.reading.stoppedAt, c.stoppedAt) << c.text;
        EXPECT_EQ(e.reading.stop, c.stop) << c.text;
        // A conversion error is expected exactly when the reading stops anywhere other than the
        // end.
        EXPECT_EQ(e.outcome.error == ErrorKind::kConvertError, c.stop != ReadingStop::kEnd) << c.text;
    }
    // From 2^68 on, a digit only multiplies the value by ten: 10^20 < 2^68 < 10^21.
    const std::string digits(30, '7');
    // Thirty sevens pass 2^68 once 21 of them are read (7.7…e20), so 21 is reported. One followed
    // by twenty zeros is 10^20, still below 2^68, so every digit counts and nothing is reported.
    EXPECT_EQ(ExplainWith<TypeParam>(Operation::kSquare, digits, kPoint).reading.firstUncountedDigit, 21u);
    EXPECT_EQ(
        ExplainWith<TypeParam>(Operation::kSquare, "1" + std::string(20, '0'), kPoint).reading.firstUncountedDigit,
        std::nullopt);
}

TYPED_TEST(ExplanationTest, NamesTheStepOfEachError) {
    const struct {
        Operation operation;
        const char* text;
        ErrorKind error;
        EvaluationStep step;
    } cases[] = {
        {Operation::kLn, "abc", ErrorKind::kConvertError, EvaluationStep::kReading},
        {Operation::kSquare, "1e5000", ErrorKind::kConvertError, EvaluationStep::kReading},
        {Operation::kLn, "0", ErrorKind::kZeroDivide, EvaluationStep::kOperation},
        {Operation::kSquareRoot, "-1", ErrorKind::kInvalidOp, EvaluationStep::kOperation},
        {Operation::kSquare, "1e3000", ErrorKind::kOverflow, EvaluationStep::kOperation},
        {Operation::kSquare, "1e200", ErrorKind::kOverflow, EvaluationStep::kNarrowing},
    };
    for (const auto& c : cases) {
        const Explanation e = ExplainWith<TypeParam>(c.operation, c.text, kPoint);
        EXPECT_EQ(e.outcome.error, c.error) << c.text;
        EXPECT_EQ(e.errorStep, c.step) << c.text;
        // A narrowed value exists only when narrowing itself is the failing step, since earlier
        // failures stop before it.
        EXPECT_EQ(e.narrowed.has_value(), c.step == EvaluationStep::kNarrowing) << c.text;
    }
    // The value narrowed from 1e400 is infinity, and its exact text says so.
    EXPECT_EQ(ExplainWith<TypeParam>(Operation::kSquare, "1e200", kPoint).narrowed->exact, "inf");
}

TYPED_TEST(ExplanationTest, GivesWhatTheEvaluationGivesAndLeavesNoTrace) {
    const char* const texts[] = {"2", "-0", "abc", "1e200", "0", "-1", "63.9", "1e-4940", "123456789012345678901234"};
    for (const Operation operation : {Operation::kSquare, Operation::kSquareRoot, Operation::kLn}) {
        for (const char* text : texts) {
            // The range is captured before each call, so any change made during the call shows on
            // that call's text.
            const mpfr_exp_t minimum = mpfr_get_emin(), maximum = mpfr_get_emax();
            const Explanation e = ExplainWith<TypeParam>(operation, text, kPoint);
            const EvaluationOutcome outcome = TryEvaluateWith<TypeParam>(operation, text, kPoint);
            EXPECT_EQ(e.outcome.error, outcome.error) << text;
            EXPECT_EQ(e.outcome.newText, outcome.newText) << text;
            EXPECT_EQ(e.outcome.message.Whole(), outcome.message.Whole()) << text;
            // Neither the explanation nor the evaluation may leave a raised flag behind.
            EXPECT_EQ(TypeParam::RaisedFlags(), 0) << text;
            EXPECT_EQ(mpfr_get_emin(), minimum);
            EXPECT_EQ(mpfr_get_emax(), maximum);
        }
    }
}

#if FUNKCE_HAS_HARDWARE_EXTENDED
// The two types' steps are the same wherever both round correctly (not the
// unit's logarithm), the conditions but the unit's own "denormal" included.
TEST(ExplanationTypes, GiveTheSameSteps) {
    // 134217729 = 2^27 + 1: its square is exact in extended, not in double.
    const char* const texts[] = {"2",     "0.1",     "-3.5e-10", "1e200",     "1e3000",   "abc",
                                 "29419", "1e-4940", "7e-160",   "134217729", "1.5e-154", "2.2250738585072014e-308"};
    // The names are taken by value, so erasing "denormal" changes a copy and the hardware
    // explanation is untouched.
    const auto withoutDenormal = [](std::vector<std::string_view> names) {
        std::erase(names, "denormal");
        return names;
    };
    for (const Operation operation : {Operation::kSquare, Operation::kSquareRoot}) {
        for (const char* text : texts) {
            const Explanation hardware = ExplainWith<HardwareExtended>(operation, text, kPoint);
            const Explanation software = ExplainWith<SoftwareExtended>(operation, text, kPoint);
            EXPECT_EQ(hardware.workingType, "x87");
            EXPECT_EQ(software.workingType, "software");
            // A missing value becomes an empty string on both sides, so two missing values compare
            // equal while one missing and one present do not.
            EXPECT_EQ(hardware.read ? hardware.read->bits : "", software.read ? software.read->bits : "") << text;
            EXPECT_EQ(hardware.result ? hardware.result->bits : "", software.result ? software.result->bits : "")
                << text;
            EXPECT_EQ(hardware.narrowed ? hardware.narrowed->bits : "",
                      software.narrowed ? software.narrowed->bits : "")
                << text;
            EXPECT_EQ(withoutDenormal(hardware.conditionsAfterReading), software.conditionsAfterReading) << text;
            EXPECT_EQ(withoutDenormal(hardware.conditionsAfterOperation), software.conditionsAfterOperation) << text;
            EXPECT_EQ(withoutDenormal(hardware.conditionsAfterNarrowing), software.conditionsAfterNarrowing) << text;
            EXPECT_EQ(hardware.errorStep, software.errorStep) << text;
            EXPECT_EQ(hardware.outcome.newText, software.outcome.newText) << text;
        }
    }
    // The documents' logarithms: the unit rounds these as the software type does.
    for (const char* text : {"10", "63.9"}) {
        // The hardware logarithm is not correctly rounded in general (see the comment above the
        // test), so this is checked only for these two texts.
        const Explanation hardware = ExplainWith<HardwareExtended>(Operation::kLn, text, kPoint);
        const Explanation software = ExplainWith<SoftwareExtended>(Operation::kLn, text, kPoint);
        EXPECT_EQ(hardware.result->bits, software.result->bits) << text;
        EXPECT_EQ(hardware.narrowed->bits, software.narrowed->bits) << text;
        EXPECT_EQ(hardware.correctlyRounded->bits, software.correctlyRounded->bits) << text;
    }
}
#endif

}  // namespace
}  // namespace funkce
