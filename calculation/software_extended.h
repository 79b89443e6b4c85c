// SPDX-License-Identifier: MIT
// The working number in software: GNU MPFR with the x87 extended format's
// 64-bit significand, its exponent range and its denormals, rounding to
// nearest even at every operation, and MPFR's flags read as the unit's.
// For targets whose `long double` is not the x87 type, and for checking the
// hardware against it.
#pragma once

#include <cstdint>
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include "floating_point_flags.h"

namespace funkce {

// One extended value, its significand stored in place so that copies and
// temporaries never allocate.
class SoftwareNumber {
public:
    static constexpr mpfr_prec_t kPrecision = 64;

    SoftwareNumber();
    SoftwareNumber(std::intmax_t value);  // NOLINT: as integers convert to the hardware type
    SoftwareNumber(const SoftwareNumber& other) { CopyFrom(other); }
    SoftwareNumber& operator=(const SoftwareNumber& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }

    mpfr_srcptr get() const { return &value_; }
    mpfr_ptr get() { return &value_; }

    // The value of an MPFR operation's result written into `get()`, rounded
    // once more where it falls among the denormals.
    template <typename Operation>
    static SoftwareNumber Rounded(Operation operation) {
        SoftwareNumber result;
        const int ternary = operation(result.get());
        mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
        return result;
    }

private:
    void CopyFrom(const SoftwareNumber& other);

    static constexpr int kLimbs = (kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
    mp_limb_t limbs_[kLimbs];
    __mpfr_struct value_;
};

// An MPFR number of any precision, on the heap: for steps wider than the
// extended format.
class WideNumber {
public:
    explicit WideNumber(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~WideNumber() { mpfr_clear(value_); }
    WideNumber(const WideNumber&) = delete;
    WideNumber& operator=(const WideNumber&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

SoftwareNumber operator+(const SoftwareNumber& a, const SoftwareNumber& b);
SoftwareNumber operator*(const SoftwareNumber& a, const SoftwareNumber& b);
SoftwareNumber operator*(const SoftwareNumber& a, long b);
SoftwareNumber operator/(const SoftwareNumber& a, const SoftwareNumber& b);
SoftwareNumber operator-(const SoftwareNumber& a);
inline bool operator<(const SoftwareNumber& a, const SoftwareNumber& b) { return mpfr_less_p(a.get(), b.get()); }

struct SoftwareExtended {
    using Number = SoftwareNumber;

    static Number FromScaledInteger(std::uint64_t significand, int binaryExponent);
    static Number Fenced(const Number& x) { return x; }
    static bool IsInfinite(const Number& x) { return mpfr_inf_p(x.get()); }

    static Number Square(const Number& x);
    static Number SquareRoot(const Number& x);
    // ln 2 × log2 x in one rounding, with ln 2 rounded to extended first.
    static Number NaturalLogarithm(const Number& x);
    // Overflow of the narrowing is flagged; the result is then infinite.
    static double NarrowToDouble(const Number& x);
    // Exact where `long double` is the x87 type or binary128.
    static long double ToLongDouble(const Number& x) { return mpfr_get_ld(x.get(), MPFR_RNDN); }

    static std::uint16_t RaisedFlags();
    static void ClearFlags() { mpfr_clear_flags(); }
    static void ResetAfterFailure() { mpfr_clear_flags(); }

    // MPFR's exponent range is per thread and shared with any other user of
    // the library in it: the extended format's range is set for the span of
    // each calculation and the caller's given back.
    class ExtendedRange {
    public:
        ExtendedRange();
        ~ExtendedRange();
        ExtendedRange(const ExtendedRange&) = delete;
        ExtendedRange& operator=(const ExtendedRange&) = delete;

    private:
        mpfr_exp_t callersMinimum_;
        mpfr_exp_t callersMaximum_;
    };
    using CalculationScope = ExtendedRange;
    using ReadingScope = ExtendedRange;
};

}  // namespace funkce
