// SPDX-License-Identifier: MIT
// The working number on x87 targets: the hardware's 80-bit extended type
// (`long double` with GCC or Clang on x86 and x86-64), its operations on the
// x87 stack and the unit's own exception flags.
#pragma once

#include <cmath>
#include <cstdint>

#include "x87_unit.h"

namespace funkce {

struct HardwareExtended {
    using Number = long double;

    static Number FromScaledInteger(std::uint64_t significand, int binaryExponent) {
        return std::ldexp(static_cast<Number>(significand), binaryExponent);
    }

    // The compiler may move plain x87 arithmetic past a read of the flags: a
    // value passed through an empty volatile asm is computed before it.
    static Number Fenced(Number x) {
        asm volatile("" : "+t"(x));
        return x;
    }

    // A quiet test: raises no flag.
    static bool IsInfinite(Number x) { return __builtin_isinf(x); }

    // Each operation is volatile asm on the x87 stack: the compiler may neither
    // drop it, nor fold it at compile time, nor move it past a flag read.
    static Number Square(Number x) {
        asm volatile("fmul %%st(0), %%st(0)" : "+t"(x));
        return x;
    }

    static Number SquareRoot(Number x) {
        asm volatile("fsqrt" : "+t"(x));
        return x;
    }

    // ln 2 × log2 x as the unit's single fyl2x operation, with its own ln 2.
    static Number NaturalLogarithm(Number x) {
        Number ln2;
        asm volatile("fldln2" : "=t"(ln2));
        Number result;
        asm volatile("fyl2x" : "=t"(result) : "0"(x), "u"(ln2) : "st(1)");
        return result;
    }

    // The one rounding of a result to double; its overflow and underflow are
    // flagged like those of any other operation.
    static double NarrowToDouble(Number x) {
        double result;
        asm volatile("fstpl %0" : "=m"(result) : "t"(x) : "st");
        return result;
    }

    static long double ToLongDouble(Number x) { return x; }

    static std::uint16_t RaisedFlags() { return funkce::RaisedFlags(); }
    static void ClearFlags() { funkce::ClearFlags(); }
    static void ResetAfterFailure() { ResetUnit(); }

    // The calculations run under the process's environment as it stands.
    struct CalculationScope {};

    // The reading runs under an environment of its own, which differs from the
    // process's only in its trap masks (and those are never unmasked here): it
    // matters where a caller has loaded another precision or rounding.
    // Loading a control word is slow enough to be worth skipping when it
    // would change nothing.
    class ReadingScope {
    public:
        ReadingScope() : callers_(ReadControlWord()) {
            if (callers_ != kControlWord) LoadControlWord(kControlWord);
        }
        ~ReadingScope() {
            if (callers_ != kControlWord) LoadControlWord(callers_);
        }
        ReadingScope(const ReadingScope&) = delete;
        ReadingScope& operator=(const ReadingScope&) = delete;

    private:
        std::uint16_t callers_;
    };
};

}  // namespace funkce
