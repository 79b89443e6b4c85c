// SPDX-License-Identifier: MIT
#include "outcome_comparison.h"

#include <bit>
#include <cstdint>

namespace funkce::differential {

Comparison Compare(Operation operation, const Calculated& hardware, const Calculated& software) {
    if (hardware.error != software.error) return Comparison::kDifferent;
    if (hardware.error != ErrorKind::kNone) return Comparison::kSame;
    const auto a = std::bit_cast<std::int64_t>(hardware.value);
    const auto b = std::bit_cast<std::int64_t>(software.value);
    if (a == b) return Comparison::kSame;
    // Doubles of one sign are ordered as their bit patterns are.
    if (operation == Operation::kLn && (a ^ b) >= 0 && (a - b == 1 || b - a == 1)) {
        return Comparison::kNeighbouringLogarithm;
    }
    return Comparison::kDifferent;
}

}  // namespace funkce::differential
