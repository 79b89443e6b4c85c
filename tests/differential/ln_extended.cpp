// SPDX-License-Identifier: MIT
#include "ln_extended.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "all_working_types.h"

namespace funkce::differential {
namespace {

// Wide enough to hold ln 2 × log2 x all but exactly.
constexpr mpfr_prec_t kExactPrecision = 512;

// Where the exact value lies from the software's result, in units of the
// result's last place.
double DistanceInUlps(const SoftwareNumber& x, const SoftwareNumber& result) {
    // Computes ln x as log2 x at 512 bits times ln 2 at the software number's precision. The
    // difference from `result` is multiplied by 2^(precision − exponent of result), the size of
    // one unit in its last place. Example: a 64-bit result of 1.5 has exponent 1, so a unit is
    // 2^-63, and a difference of 2^-64 gives 0.5.
    WideNumber exact(kExactPrecision), distance(kExactPrecision);
    mpfr_log2(exact.get(), x.get(), MPFR_RNDN);
    SoftwareNumber ln2Extended;
    mpfr_const_log2(ln2Extended.get(), MPFR_RNDN);
    mpfr_mul(exact.get(), exact.get(), ln2Extended.get(), MPFR_RNDN);
    mpfr_sub(distance.get(), exact.get(), result.get(), MPFR_RNDN);
    mpfr_mul_2si(distance.get(), distance.get(), SoftwareNumber::kPrecision - mpfr_get_exp(result.get()), MPFR_RNDN);
    return mpfr_get_d(distance.get(), MPFR_RNDN);
}

}  // namespace

int CompareExtendedLogarithms(long cases, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    // Mostly moderate magnitudes, a quarter anywhere in the range, denormals included.
    std::uniform_int_distribution<int> moderate(-64, 64), anywhere(-16445, 16383);
    long different = 0, fartherThanOneUlp = 0;
    double farthestFromTheMidpoint = 0;  // of the exact values where the two differ
    for (long i = 0; i < cases; ++i) {
        // Every fourth case draws its exponent from the whole range; the others stay near 1.
        const int exponent = i % 4 == 0 ? anywhere(random) : moderate(random);
        // Setting bit 63 makes a full 64-bit significand, so x lies in [2^exponent,
        // 2^(exponent+1)). Example: exponent 0 gives a value in [1, 2); exponents below about
        // −16382 give denormals.
        const long double x = std::ldexp(static_cast<long double>(random() | 1ull << 63), exponent - 63);
        if (x == 0) continue;
        const long double hardware = HardwareExtended::NaturalLogarithm(x);
        // The flags are cleared after each logarithm so that the next evaluation starts with none
        // raised.
        HardwareExtended::ClearFlags();

        const SoftwareExtended::ExtendedRange extendedRange;
        SoftwareNumber softwareX;
        mpfr_set_ld(softwareX.get(), x, MPFR_RNDN);
        const SoftwareNumber software = SoftwareExtended::NaturalLogarithm(softwareX);
        SoftwareExtended::ClearFlags();
        const long double softwareValue = SoftwareExtended::ToLongDouble(software);
        if (hardware == softwareValue) continue;

        ++different;
        // If one step from the software value toward the hardware value does not reach it, the two
        // are more than one unit apart.
        if (std::nextafter(softwareValue, hardware) != hardware) ++fartherThanOneUlp;
        const double distance = std::fabs(DistanceInUlps(softwareX, software));
        // A correctly rounded result lies at most 0.5 units from the exact value, so 0.5 −
        // distance tells how close the exact value lies to the midpoint between the two
        // candidates. Example: a distance of 0.49 gives 0.01.
        farthestFromTheMidpoint = std::fmax(farthestFromTheMidpoint, 0.5 - distance);
        // Only the first five differing cases are printed; later ones are only counted.
        if (different <= 5) {
            std::printf("x = %La: fyl2x %La, correctly rounded %La (exact value %.4f units from it)\n", x, hardware,
                        softwareValue, distance);
        }
    }
    std::printf(
        "%ld logarithms of random extended values (seed %llu): %ld differ (%.3f%%), %ld by more than "
        "one unit in the last place; the differing exact values lie within %.4f units of the midpoint\n",
        cases, static_cast<unsigned long long>(seed), different,
        100.0 * static_cast<double>(different) / static_cast<double>(cases), fartherThanOneUlp,
        farthestFromTheMidpoint);
    // Differences of one unit are counted and reported but tolerated; only a wider gap gives exit
    // status 1.
    return fartherThanOneUlp == 0 ? 0 : 1;
}

}  // namespace funkce::differential
