// SPDX-License-Identifier: MIT
// An independent reading of decimal text: MPFR's correctly rounded
// conversion to the extended format's 64-bit significand.
#pragma once

#include <string>

#include "software_extended.h"

namespace funkce {

inline long double CorrectlyRoundedExtended(const std::string& text) {
    SoftwareNumber value;
    mpfr_strtofr(value.get(), text.c_str(), nullptr, 10, MPFR_RNDN);
    return mpfr_get_ld(value.get(), MPFR_RNDN);
}

}  // namespace funkce
