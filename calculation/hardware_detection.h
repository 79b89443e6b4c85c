// SPDX-License-Identifier: MIT
// Whether the compiler's `long double` is the x87 unit's 80-bit extended type
// (GCC or Clang on x86 and x86-64): only then can the unit itself compute.
#pragma once

#include <cfloat>

#if (defined(__i386__) || defined(__x86_64__)) && (defined(__GNUC__) || defined(__clang__)) && LDBL_MANT_DIG == 64 && \
    LDBL_MAX_EXP == 16384
#define FUNKCE_HAS_HARDWARE_EXTENDED 1
#else
#define FUNKCE_HAS_HARDWARE_EXTENDED 0
#endif
