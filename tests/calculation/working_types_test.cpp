// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "all_working_types.h"
#include "correctly_rounded.h"

namespace funkce {
namespace {

// The operations of each working type, on values the reading never gives
// directly: the boundaries of the narrowing to double and of the denormals.
template <class Extended>
class WorkingTypeTest : public ::testing::Test {
protected:
    using Number = typename Extended::Number;

    void SetUp() override { Extended::ClearFlags(); }
    void TearDown() override { Extended::ResetAfterFailure(); }

    // The narrowing of significand × 2^exponent, and whether it overflowed.
    static std::pair<double, bool> Narrowed(std::uint64_t significand, int exponent) {
        [[maybe_unused]] const typename Extended::CalculationScope scope;
        const double result = Extended::NarrowToDouble(Extended::FromScaledInteger(significand, exponent));
        const bool overflow = (Extended::RaisedFlags() & kOverflow) != 0;
        Extended::ResetAfterFailure();
        return {result, overflow};
    }
};

#if FUNKCE_HAS_HARDWARE_EXTENDED
using WorkingTypes = ::testing::Types<HardwareExtended, SoftwareExtended>;
#else
using WorkingTypes = ::testing::Types<SoftwareExtended>;
#endif
TYPED_TEST_SUITE(WorkingTypeTest, WorkingTypes);

TYPED_TEST(WorkingTypeTest, NarrowingOverflowsFromHalfAUnitAboveTheLargestDouble) {
    // The largest double is (2^53 - 1) × 2^971; half a unit above it lies the midpoint to 2^1024.
    const std::uint64_t largest = (std::uint64_t{1} << 53) - 1;
    EXPECT_EQ(this->Narrowed(largest << 11, 971 - 11), std::make_pair(DBL_MAX, false));
    EXPECT_EQ(this->Narrowed((largest << 11) | 0x3FF, 971 - 11), std::make_pair(DBL_MAX, false))
        << "just below the midpoint";
    const auto [atMidpoint, overflow] = this->Narrowed((largest << 11) | 0x400, 971 - 11);
    EXPECT_TRUE(std::isinf(atMidpoint));
    EXPECT_TRUE(overflow) << "the tie rounds to the even 2^1024, beyond the range";
}

TYPED_TEST(WorkingTypeTest, NarrowingRoundsDenormalDoublesToNearestEven) {
    EXPECT_EQ(this->Narrowed(1, -1075), std::make_pair(0.0, false)) << "half the smallest denormal: even is 0";
    EXPECT_EQ(this->Narrowed(3, -1076), std::make_pair(0x1p-1074, false)) << "three quarters of it";
    EXPECT_EQ(this->Narrowed(3, -1075), std::make_pair(0x1p-1073, false)) << "1.5 of it: even is 2";
    EXPECT_EQ(this->Narrowed(5, -1075), std::make_pair(0x1p-1073, false)) << "2.5 of it: even is 2";
}

TYPED_TEST(WorkingTypeTest, ProductsRoundToTheExtendedDenormalGrid) {
    using Extended = TypeParam;
    [[maybe_unused]] const typename Extended::CalculationScope scope;
    // 2^-8223 squared is 2^-16446, half the smallest extended denormal: the tie goes to 0.
    const auto square = [](std::uint64_t significand, int exponent) {
        return Extended::ToLongDouble(Extended::Square(Extended::FromScaledInteger(significand, exponent)));
    };
    EXPECT_EQ(square(1, -8223), 0.0L);
    EXPECT_EQ(square(3, -8224), 0x1p-16445L) << "(3 × 2^-8224)^2 = 1.125 × 2^-16445 rounds to 2^-16445";
    EXPECT_EQ(square(1, -8222), 0x1p-16444L);
    // Just below the smallest normal value: the denormal keeps 63 bits.
    EXPECT_EQ(Extended::ToLongDouble(Extended::FromScaledInteger(0x7FFFFFFFFFFFFFFF, -16445)),
              0x7FFFFFFFFFFFFFFFp-16445L);
    Extended::ClearFlags();
}

TYPED_TEST(WorkingTypeTest, SquaringTheLargestExtendedValuesOverflows) {
    using Extended = TypeParam;
    [[maybe_unused]] const typename Extended::CalculationScope scope;
    const auto largest = Extended::FromScaledInteger(~std::uint64_t{0}, 16384 - 64);
    EXPECT_TRUE(Extended::IsInfinite(Extended::Square(largest)));
    EXPECT_NE(Extended::RaisedFlags() & kOverflow, 0);
    Extended::ResetAfterFailure();
    EXPECT_FALSE(Extended::IsInfinite(Extended::SquareRoot(largest)));
    EXPECT_EQ(Extended::RaisedFlags() & kTrappedFlags, 0);
}

// The software logarithm is ln 2 (rounded to extended) × log2 x in one
// correct rounding: checked here against a reference 448 bits wide, on
// random values of every magnitude and close to 1, where it is hardest.
TEST(SoftwareLogarithm, IsTheCorrectlyRoundedProductOfLn2AndLog2) {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<int> exponents(-16445, 16383), nearOne(-3, 1);
    SoftwareNumber ln2;
    mpfr_const_log2(ln2.get(), MPFR_RNDN);
    for (int i = 0; i < 20000; ++i) {
        const int exponent = i % 2 == 0 ? exponents(random) : nearOne(random);
        const SoftwareNumber x = SoftwareExtended::FromScaledInteger(random() | 1, exponent - 63);

        WideNumber reference(448);
        mpfr_log2(reference.get(), x.get(), MPFR_RNDN);
        mpfr_mul(reference.get(), reference.get(), ln2.get(), MPFR_RNDN);
        SoftwareNumber expected;
        mpfr_set(expected.get(), reference.get(), MPFR_RNDN);

        const SoftwareExtended::ExtendedRange range;
        const SoftwareNumber result = SoftwareExtended::NaturalLogarithm(x);
        EXPECT_TRUE(mpfr_equal_p(result.get(), expected.get())) << "x = " << SoftwareExtended::ToLongDouble(x);
    }
    SoftwareExtended::ClearFlags();
}

}  // namespace
}  // namespace funkce
