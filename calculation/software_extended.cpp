// SPDX-License-Identifier: MIT
#include "software_extended.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace funkce {
namespace {

// MPFR writes a value as 0.1xxx × 2^e. The largest extended value is just
// below 2^16384; the smallest denormal is 2^-16445, the least significant bit
// of the smallest normal value 2^-16382 with its 64-bit significand.
constexpr mpfr_exp_t kMaximumExponent = 16384;
constexpr mpfr_exp_t kMinimumExponent = -16444;

constexpr mpfr_rnd_t kNearest = MPFR_RNDN;

// ln 2 rounded to the extended format, as the unit loads it.
const SoftwareNumber& Ln2() {
    static const SoftwareNumber ln2 = [] {
        SoftwareNumber value;
        mpfr_const_log2(value.get(), kNearest);
        return value;
    }();
    return ln2;
}

}  // namespace

SoftwareNumber::SoftwareNumber() {
    mpfr_custom_init(limbs_, kPrecision);
    mpfr_custom_init_set(&value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
}

SoftwareNumber::SoftwareNumber(std::intmax_t value) : SoftwareNumber() {
    // Integers up to 2^63 in magnitude fit the significand: exact.
    mpfr_set_sj(&value_, value, kNearest);
}

void SoftwareNumber::CopyFrom(const SoftwareNumber& other) {
    std::memcpy(limbs_, other.limbs_, sizeof limbs_);
    value_ = other.value_;
    mpfr_custom_move(&value_, limbs_);
}

SoftwareNumber operator+(const SoftwareNumber& a, const SoftwareNumber& b) {
    return SoftwareNumber::Rounded([&](mpfr_ptr r) { return mpfr_add(r, a.get(), b.get(), kNearest); });
}

SoftwareNumber operator*(const SoftwareNumber& a, const SoftwareNumber& b) {
    return SoftwareNumber::Rounded([&](mpfr_ptr r) { return mpfr_mul(r, a.get(), b.get(), kNearest); });
}

SoftwareNumber operator*(const SoftwareNumber& a, long b) {
    return SoftwareNumber::Rounded([&](mpfr_ptr r) { return mpfr_mul_si(r, a.get(), b, kNearest); });
}

SoftwareNumber operator/(const SoftwareNumber& a, const SoftwareNumber& b) {
    return SoftwareNumber::Rounded([&](mpfr_ptr r) { return mpfr_div(r, a.get(), b.get(), kNearest); });
}

SoftwareNumber operator-(const SoftwareNumber& a) {
    return SoftwareNumber::Rounded([&](mpfr_ptr r) { return mpfr_neg(r, a.get(), kNearest); });
}

SoftwareNumber SoftwareExtended::FromScaledInteger(std::uint64_t significand, int binaryExponent) {
    // Exact: the significand has 64 bits at most, and the tables' values lie
    // well inside the exponent range.
    SoftwareNumber result;
    mpfr_set_uj_2exp(result.get(), significand, binaryExponent, kNearest);
    return result;
}

SoftwareNumber SoftwareExtended::Square(const Number& x) {
    return Number::Rounded([&](mpfr_ptr r) { return mpfr_sqr(r, x.get(), kNearest); });
}

SoftwareNumber SoftwareExtended::SquareRoot(const Number& x) {
    return Number::Rounded([&](mpfr_ptr r) { return mpfr_sqrt(r, x.get(), kNearest); });
}

// log2 x is computed wider than the result and multiplied exactly by the
// extended ln 2; the product is rounded once, when the error bound of the
// wider step shows which way the exact product rounds (Ziv's strategy). Zero
// gives -inf with division by zero flagged and a negative value NaN with
// invalid operation, as log2 flags them.
SoftwareNumber SoftwareExtended::NaturalLogarithm(const Number& x) {
    if (mpfr_nan_p(x.get()) || mpfr_inf_p(x.get()) || mpfr_zero_p(x.get()) || mpfr_sgn(x.get()) < 0) {
        return Number::Rounded([&](mpfr_ptr r) { return mpfr_log2(r, x.get(), kNearest); });
    }
    for (mpfr_prec_t precision = 128;; precision *= 2) {
        WideNumber log2(precision);
        const bool exact = mpfr_log2(log2.get(), x.get(), kNearest) == 0;
        WideNumber product(precision + Number::kPrecision);
        mpfr_mul(product.get(), log2.get(), Ln2().get(), kNearest);  // exact: wide enough
        // |log2 error| <= 2^(E(log2) - precision - 1), and ln 2 > 1/2 keeps
        // E(product) >= E(log2) - 1: the product's error is below
        // 2^(E(product) - precision). Two bits are kept in reserve.
        if (exact || mpfr_zero_p(product.get()) ||
            mpfr_can_round(product.get(), precision - 2, kNearest, MPFR_RNDZ, Number::kPrecision + 1)) {
            return Number::Rounded([&](mpfr_ptr r) { return mpfr_set(r, product.get(), kNearest); });
        }
    }
}

// MPFR's conversion raises no flag: those the unit's store raises are set
// here, so that both types report the same conditions (inexact; underflow
// where the value is below the least normal double before rounding, as the
// unit judges it; overflow).
double SoftwareExtended::NarrowToDouble(const Number& x) {
    const double result = mpfr_get_d(x.get(), kNearest);
    if (!mpfr_regular_p(x.get())) return result;
    if (std::isinf(result)) {
        mpfr_set_overflow();
        mpfr_set_inexflag();
    } else if (mpfr_cmp_d(x.get(), result) != 0) {
        mpfr_set_inexflag();
        // |x| < 2^-1022, the least normal double: x = 0.1… × 2^e with e <= -1022.
        if (mpfr_get_exp(x.get()) <= DBL_MIN_EXP - 1) mpfr_set_underflow();
    }
    return result;
}

std::uint16_t SoftwareExtended::RaisedFlags() {
    const mpfr_flags_t raised = mpfr_flags_save();
    std::uint16_t flags = 0;
    if (raised & MPFR_FLAGS_NAN) flags |= kInvalidOperation;
    if (raised & MPFR_FLAGS_DIVBY0) flags |= kDivisionByZero;
    if (raised & MPFR_FLAGS_OVERFLOW) flags |= kOverflow;
    if (raised & MPFR_FLAGS_UNDERFLOW) flags |= kUnderflow;
    if (raised & MPFR_FLAGS_INEXACT) flags |= kInexact;
    return flags;
}

SoftwareExtended::ExtendedRange::ExtendedRange() : callersMinimum_(mpfr_get_emin()), callersMaximum_(mpfr_get_emax()) {
    mpfr_set_emin(kMinimumExponent);
    mpfr_set_emax(kMaximumExponent);
}

SoftwareExtended::ExtendedRange::~ExtendedRange() {
    mpfr_set_emin(callersMinimum_);
    mpfr_set_emax(callersMaximum_);
}

}  // namespace funkce
