// The process's floating-point environment: extended precision, rounding to
// nearest. The hardware never traps (every exception stays masked); the
// conditions that the calculator treats as errors are read from the sticky
// exception flags right after the operation and turned into exceptions.
#pragma once

#include <cstdint>

namespace funkce {

// x87 control word: all exceptions masked, 64-bit precision, round to nearest.
inline constexpr std::uint16_t kControlWord = 0x037F;

// x87 status-word exception flags.
enum FloatingPointFlag : std::uint16_t {
    kInvalidOperation = 0x01,
    kDenormalOperand = 0x02,
    kDivisionByZero = 0x04,
    kOverflow = 0x08,
    kUnderflow = 0x10,
    kInexact = 0x20,
};

inline std::uint16_t ReadControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

inline void LoadControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word) : "memory");
}

inline std::uint16_t RaisedFlags() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=am"(status) : : "memory");
    return status & 0x3F;
}

inline void ClearFlags() {
    asm volatile("fnclex" : : : "memory");
}

// Clears the unit's flags and reloads its control word: after a failed
// calculation, so that nothing pending reaches the next one.
inline void ResetUnit() {
    ClearFlags();
    LoadControlWord(kControlWord);
}

// Resets the unit and clears the SSE flags too: once at start-up.
void ResetFloatingPointEnvironment();

}  // namespace funkce
