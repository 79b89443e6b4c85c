// SPDX-License-Identifier: MIT
// The tables of calculation/powers_of_ten.cpp, computed afresh: each 10^n
// rounded to a 64-bit significand (nearest, ties to even) by MPFR, whose
// powers are correctly rounded. A power that fits in 64 bits is kept as the
// integer itself, scaled by 2^0.
#pragma once

#include <string>
#include <vector>

#include "powers_of_ten.h"

namespace funkce::testing {

// 10^(step·i) for i = 0 ... count - 1.
std::vector<ScaledInteger> PowersOfTen(int step, int count);

// The tables as powers_of_ten.cpp writes them, between its namespace braces.
std::string PowersOfTenSource();

}  // namespace funkce::testing
