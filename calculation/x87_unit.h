// SPDX-License-Identifier: MIT
// The x87 unit's control and status words. The process keeps extended
// precision and rounding to nearest; the hardware never traps (every exception
// stays masked), and the conditions that the calculator treats as errors are
// read from the sticky exception flags right after the operation.
#pragma once

#include <cstdint>

#include "floating_point_flags.h"

namespace funkce {

// x87 control word: all exceptions masked, 64-bit precision, round to nearest.
inline constexpr std::uint16_t kControlWord = 0x037F;

inline std::uint16_t ReadControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

inline void LoadControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

inline std::uint16_t RaisedFlags() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=am"(status) : : "memory");
    return status & 0x3F;
}

inline void ClearFlags() { asm volatile("fnclex" : : : "memory"); }

// Clears the unit's flags and reloads its control word: after a failed
// calculation, so that nothing pending reaches the next one.
inline void ResetUnit() {
    ClearFlags();
    LoadControlWord(kControlWord);
}

}  // namespace funkce
