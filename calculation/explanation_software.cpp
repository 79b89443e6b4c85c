// SPDX-License-Identifier: MIT
#include "explanation_template.h"
#include "software_extended.h"

namespace funkce {

template <>
struct ExplainedType<SoftwareExtended> {
    static constexpr std::string_view kName = "software";

    // The pattern the unit would store for the same value. A NaN is the one
    // the unit makes of an invalid operation, its "indefinite".
    static ExtendedBits BitsOf(const SoftwareNumber& x) {
        constexpr std::uint16_t kSign = 0x8000, kInfiniteExponent = 0x7FFF, kBias = 16383;
        constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
        mpfr_srcptr value = x.get();
        if (mpfr_nan_p(value)) return {kSign | kInfiniteExponent, kLeadingBit | (kLeadingBit >> 1)};
        const std::uint16_t sign = mpfr_signbit(value) ? kSign : std::uint16_t{0};
        if (mpfr_inf_p(value)) return {static_cast<std::uint16_t>(sign | kInfiniteExponent), kLeadingBit};
        if (mpfr_zero_p(value)) return {sign, 0};
        // value = 0.1… × 2^e = 1.… × 2^(e-1); below the least normal exponent
        // the pattern's exponent is 0 and the significand is shifted right.
        const long exponent = mpfr_get_exp(value) - 1 + kBias;
        const long shift = exponent >= 1 ? 63 - (exponent - kBias) : 63 - (1 - kBias);
        SoftwareNumber scaled;
        mpfr_mul_2si(scaled.get(), value, shift, MPFR_RNDN);
        mpfr_abs(scaled.get(), scaled.get(), MPFR_RNDN);
        const auto significand = static_cast<std::uint64_t>(mpfr_get_uj(scaled.get(), MPFR_RNDN));
        return {static_cast<std::uint16_t>(sign | (exponent >= 1 ? exponent : 0)), significand};
    }
};

template Explanation ExplainWith<SoftwareExtended>(Operation, std::string_view, DecimalSeparator);

}  // namespace funkce
