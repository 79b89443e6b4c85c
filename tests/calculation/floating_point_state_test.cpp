// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <type_traits>

#include "all_working_types.h"
#include "errors.h"
#include "floating_point_environment.h"
#include "number_reading.h"
#include "text_functions.h"

namespace funkce {
namespace {

// Every text below uses the comma as separator, for example "1,23456".
const DecimalSeparator kComma = DecimalSeparator::Comma();
// When the default type is software, no x87 flags or control word are involved, so those checks
// are skipped.
constexpr bool kComputedInSoftware = std::is_same_v<DefaultExtended, SoftwareExtended>;

class FloatingPointStateTest : public ::testing::Test {
protected:
    // Each test starts from the program's own environment, whatever an earlier test left behind.
    void SetUp() override { ResetFloatingPointEnvironment(); }

    void ExpectCleanState(const std::string& what) const {
        EXPECT_EQ(DefaultExtended::RaisedFlags(), 0) << "flags left after " << what;
#if FUNKCE_HAS_HARDWARE_EXTENDED
        if (!kComputedInSoftware) {
            EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "flags left after " << what;
            // A call may change the control word while it runs, but it must put the program's
            // value back.
            EXPECT_EQ(ReadControlWord(), kControlWord) << "environment changed by " << what;
        }
#endif
        EXPECT_EQ(mpfr_get_emin(), callersMinimumExponent_) << "exponent range changed by " << what;
        EXPECT_EQ(mpfr_get_emax(), callersMaximumExponent_) << "exponent range changed by " << what;
    }

    // These members are set when the fixture is built, before SetUp and before the test body, so
    // they hold the range in force before any call.
    const mpfr_exp_t callersMinimumExponent_ = mpfr_get_emin();
    const mpfr_exp_t callersMaximumExponent_ = mpfr_get_emax();
};

// Every kind of outcome, including those that raise masked conditions
// (inexact, underflow, denormal operands) on their way to a result.
TEST_F(FloatingPointStateTest, FlagsAreClearAndEnvironmentKeptAfterEveryCall) {
    struct Call {
        TTextFunction function;
        const char* text;
    };
    const Call calls[] = {
        {SquareOfText, "1,23456"}, {SquareOfText, "1E-200"},    {SquareOfText, "1E155"},  {SquareOfText, "1E4000"},
        {SquareRootOfText, "-4"},  {SquareRootOfText, "1E700"}, {SquareRootOfText, "-0"}, {LnOfText, "0"},
        {LnOfText, "-1"},          {LnOfText, "1E-4940"},       {LnOfText, "abc"},        {LnOfText, "1E4933"},
        {LnOfText, "1E-5000"},     {SquareOfText, "9E4931"},
    };
    for (const Call& call : calls) {
        // Error outcomes throw. The exception is swallowed so that the state is checked after
        // failing calls as well as successful ones.
        try {
            call.function(call.text, kComma);
        } catch (const Exception&) {
        }
        ExpectCleanState(call.text);
    }
}

TEST_F(FloatingPointStateTest, AFailureNeverLeaksIntoTheNextCall) {
    // Each failure is followed at once by a call that must succeed, so a flag or environment a
    // failure leaves behind would show as a wrong result or an exception.
    EXPECT_THROW(SquareOfText("1E155", kComma), EOverflow);
    EXPECT_EQ(SquareOfText("3", kComma), 9);
    EXPECT_THROW(SquareRootOfText("-4", kComma), EInvalidOp);
    EXPECT_EQ(SquareRootOfText("16", kComma), 4);
    EXPECT_THROW(LnOfText("0", kComma), EZeroDivide);
    EXPECT_EQ(LnOfText("1", kComma), 0);
    // 1E4933 exceeds the extended range, so the square fails in reading with a conversion error
    // rather than an overflow.
    EXPECT_THROW(SquareOfText("1E4933", kComma), EConvertError);
    EXPECT_EQ(SquareOfText("2", kComma), 4);
}

TEST_F(FloatingPointStateTest, FlagsRaisedBeforeACallDoNotFailIt) {
    if constexpr (kComputedInSoftware) {
        mpfr_set_overflow();
    } else {
        // volatile keeps the compiler from folding the product away, so the multiplication really
        // runs and sets the overflow flag.
        volatile long double huge = 1e4000L;
        volatile long double product = huge * huge;  // leaves the overflow flag set
        (void)product;
    }
    // The flag must really be set before the call, or the test would prove nothing.
    ASSERT_NE(DefaultExtended::RaisedFlags() & kOverflow, 0);
    EXPECT_EQ(SquareOfText("3", kComma), 9);
}

// MPFR's exponent range belongs to the thread: a caller's own range must
// neither change the results nor be lost.
TEST_F(FloatingPointStateTest, SoftwareTypeKeepsTheCallersExponentRange) {
    // A binary exponent range of ±100 is far narrower than the values used here. The software type
    // must widen it for its work and give it back afterwards.
    mpfr_set_emin(-100);
    mpfr_set_emax(100);
    EXPECT_EQ(SquareOfText("2", kComma), 4);
    const Calculated huge = CalculateWith<SoftwareExtended>(Operation::kSquareRoot, "1E600", kComma);
    EXPECT_EQ(huge.error, ErrorKind::kNone);
    // √1E600 = 1E300, whose binary exponent is about 997, well outside the caller's ±100.
    EXPECT_EQ(huge.value, 1e300);
    EXPECT_EQ(mpfr_get_emin(), -100);
    EXPECT_EQ(mpfr_get_emax(), 100);
    // Restores the range saved at construction so that later tests are not affected.
    mpfr_set_emin(callersMinimumExponent_);
    mpfr_set_emax(callersMaximumExponent_);
}

#if FUNKCE_HAS_HARDWARE_EXTENDED
// The reading runs under its own environment, whatever the caller's, and
// gives the caller's back.
TEST_F(FloatingPointStateTest, ReadingUsesItsOwnEnvironmentAndRestoresTheCallers) {
    if (kComputedInSoftware) GTEST_SKIP() << "computed in software: no control word is involved";
    // Per the x87 layout, this clears the precision and rounding fields, then selects rounding up
    // (0x0800) and 53-bit precision (0x0200).
    const std::uint16_t roundUpDoublePrecision = (kControlWord & ~0x0F00) | 0x0800 | 0x0200;
    LoadControlWord(roundUpDoublePrecision);
    WorkingNumber third = 0, thirdInTheProgramsEnvironment = 0;
    ASSERT_TRUE(ReadNumber<DefaultExtended>("0,333333333333333333333333", kComma, third));
    // The reading must give back the caller's control word unchanged.
    EXPECT_EQ(ReadControlWord(), roundUpDoublePrecision);
    ResetFloatingPointEnvironment();
    ASSERT_TRUE(ReadNumber<DefaultExtended>("0,333333333333333333333333", kComma, thirdInTheProgramsEnvironment));
    // Clears whatever flags the two readings left, so that nothing carries into later tests.
    DefaultExtended::ClearFlags();
    // A third read under rounding up and double precision must equal the one read under the
    // program's environment, so the reading is unaffected by the caller's settings.
    EXPECT_EQ(DefaultExtended::ToLongDouble(third), DefaultExtended::ToLongDouble(thirdInTheProgramsEnvironment));
}
#endif

}  // namespace
}  // namespace funkce
