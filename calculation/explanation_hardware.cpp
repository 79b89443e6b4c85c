// SPDX-License-Identifier: MIT
#include "hardware_detection.h"

#if FUNKCE_HAS_HARDWARE_EXTENDED
#include <cstring>

#include "explanation_template.h"
#include "hardware_extended.h"

namespace funkce {

template <>
struct ExplainedType<HardwareExtended> {
    static constexpr std::string_view kName = "x87";

    // The unit's own 80-bit format: the significand in the first eight bytes,
    // sign and exponent in the next two (little-endian).
    static ExtendedBits BitsOf(long double x) {
        unsigned char bytes[sizeof x];
        std::memcpy(bytes, &x, sizeof x);
        ExtendedBits bits;
        std::memcpy(&bits.significand, bytes, sizeof bits.significand);
        std::memcpy(&bits.signAndExponent, bytes + sizeof bits.significand, sizeof bits.signAndExponent);
        return bits;
    }
};

template Explanation ExplainWith<HardwareExtended>(Operation, std::string_view, DecimalSeparator);

}  // namespace funkce
#endif
