// SPDX-License-Identifier: MIT
// MPFR is the calculation core's own: the window and funkce-eval see the
// core's public headers (calculation/include/) and no working type. This
// header stands before the system's in their include path; the core, its
// tests and benchmarks (funkce_calculation_internal) get the real one.
#ifdef FUNKCE_CALCULATION_INTERNALS
#include_next <mpfr.h>
#else
#error "mpfr.h is private to the calculation core: include its public headers (calculation/include/) instead"
#endif
