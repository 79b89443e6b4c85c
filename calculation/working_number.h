// SPDX-License-Identifier: MIT
// The working number: x87 extended precision (64-bit significand, 15-bit
// exponent with denormals, rounding to nearest even at every operation), held
// between the reading of a text and the narrowing of a result to double.
//
// Where `long double` is the x87 type the hardware computes it; elsewhere, or
// when FUNKCE_SOFT_EXTENDED is defined, a software type that rounds and flags
// identically. The build decides (calculation/CMakeLists.txt) and defines
// FUNKCE_SOFT_EXTENDED for the software type, so that only such a build
// needs MPFR. The conversion and the functions are written once, against
// either. The window and funkce-eval never include this header: they see no
// working type.
#pragma once

#include "hardware_detection.h"
#include "working_type.h"

#if defined(FUNKCE_SOFT_EXTENDED)
#include "software_extended.h"
#elif FUNKCE_HAS_HARDWARE_EXTENDED
#include "hardware_extended.h"
#else
#error "long double is not the x87 type here: build with FUNKCE_SOFT_EXTENDED"
#endif

namespace funkce {

#if defined(FUNKCE_SOFT_EXTENDED)
using DefaultExtended = SoftwareExtended;
#else
using DefaultExtended = HardwareExtended;
#endif

using WorkingNumber = DefaultExtended::Number;

}  // namespace funkce
