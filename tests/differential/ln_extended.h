// SPDX-License-Identifier: MIT
// How the unit's fyl2x compares with the correctly rounded logarithm of the
// software type, on extended values before any narrowing.
#pragma once

#include <cstdint>

namespace funkce::differential {

// Prints how many results differ and by how much; exit status 1 when one
// differs by more than one unit in the last place.
int CompareExtendedLogarithms(long cases, std::uint64_t seed);

}  // namespace funkce::differential
