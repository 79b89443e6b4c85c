// SPDX-License-Identifier: MIT
// The rounded powers of ten by which a read number is scaled, stored as
// significand × 2^exponent so that either working type takes them exactly.
#pragma once

#include <cstdint>

namespace funkce {

struct ScaledInteger {
    std::uint64_t significand;
    int binaryExponent;
};

extern const ScaledInteger kPowersOfTenBy1[32];    // 10^0 ... 10^31
extern const ScaledInteger kPowersOfTenBy32[16];   // 10^(32·i), i = 0 ... 15
extern const ScaledInteger kPowersOfTenBy512[10];  // 10^(512·i), i = 0 ... 9

}  // namespace funkce
