// The working number: x87 extended precision (64-bit significand, 15-bit
// exponent), held between the reading of a text and the narrowing of a result
// to double. Everything that depends on the hardware type stays behind this
// header, so that a software type with identical rounding can replace it on
// other targets without touching the conversion or the formatting.
#pragma once

#include <cfloat>

#if !(defined(__i386__) || defined(__x86_64__)) || !(defined(__GNUC__) || defined(__clang__))
#error "Funkce computes in x87 extended precision: it builds only for x86 or x86-64 with GCC or Clang. Other targets need a software extended type, which this build does not provide yet."
#endif

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Funkce needs long double to be the x87 80-bit extended type "
              "(do not build with -mlong-double-64 or -mlong-double-128).");

namespace funkce {

using WorkingNumber = long double;

// Each operation runs on the x87 unit and passes its result through an empty
// volatile asm: the compiler may then neither drop it, nor fold it at compile
// time, nor move it past a later read of the exception flags.
inline WorkingNumber Fenced(WorkingNumber x) {
    asm volatile("" : "+t"(x));
    return x;
}

// A quiet test: raises no flag.
inline bool IsInfinite(WorkingNumber x) { return __builtin_isinf(x); }

inline WorkingNumber Square(WorkingNumber x) {
    asm volatile("fmul %%st(0), %%st(0)" : "+t"(x));
    return x;
}

inline WorkingNumber SquareRoot(WorkingNumber x) {
    asm volatile("fsqrt" : "+t"(x));
    return x;
}

// ln 2 × log2 x as the unit's single fyl2x operation, with its own ln 2.
inline WorkingNumber NaturalLogarithm(WorkingNumber x) {
    WorkingNumber ln2;
    asm volatile("fldln2" : "=t"(ln2));
    WorkingNumber result;
    asm volatile("fyl2x" : "=t"(result) : "0"(x), "u"(ln2) : "st(1)");
    return result;
}

// The one rounding of a result to double; overflow and underflow of the
// narrowing are flagged like those of any other operation.
inline double NarrowToDouble(WorkingNumber x) {
    double result;
    asm volatile("fstpl %0" : "=m"(result) : "t"(x) : "st");
    return result;
}

}  // namespace funkce
