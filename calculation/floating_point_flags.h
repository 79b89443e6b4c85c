// SPDX-License-Identifier: MIT
// The exception conditions of extended arithmetic, as both working types
// report them. The values are the x87 status word's bits, so that the
// hardware's flags need no translation.
#pragma once

#include <cstdint>

namespace funkce {

enum FloatingPointFlag : std::uint16_t {
    kInvalidOperation = 0x01,
    kDenormalOperand = 0x02,  // the unit alone reports it
    kDivisionByZero = 0x04,
    kOverflow = 0x08,
    kUnderflow = 0x10,
    kInexact = 0x20,
};

// The conditions that fail a calculation; the others leave no trace.
inline constexpr std::uint16_t kTrappedFlags = kInvalidOperation | kDivisionByZero | kOverflow;

}  // namespace funkce
