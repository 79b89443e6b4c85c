// The working number: x87 extended precision (64-bit significand, 15-bit
// exponent with denormals, rounding to nearest even at every operation), held
// between the reading of a text and the narrowing of a result to double.
//
// Where `long double` is the x87 type the hardware computes it; elsewhere, or
// when FUNKCE_SOFT_EXTENDED is defined, a software type that rounds and flags
// identically. The conversion and the functions are written once, against
// either.
#pragma once

#include <cfloat>

#if (defined(__i386__) || defined(__x86_64__)) && (defined(__GNUC__) || defined(__clang__)) && \
    LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define FUNKCE_HAS_HARDWARE_EXTENDED 1
#include "hardware_extended.h"
#else
#define FUNKCE_HAS_HARDWARE_EXTENDED 0
#endif

#include "software_extended.h"

namespace funkce {

#if FUNKCE_HAS_HARDWARE_EXTENDED && !defined(FUNKCE_SOFT_EXTENDED)
using DefaultExtended = HardwareExtended;
#else
using DefaultExtended = SoftwareExtended;
#endif

using WorkingNumber = DefaultExtended::Number;

}  // namespace funkce
