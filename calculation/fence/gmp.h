// SPDX-License-Identifier: MIT
// GMP, under MPFR, is the calculation core's own as well (see mpfr.h here).
#ifdef FUNKCE_CALCULATION_INTERNALS
#include_next <gmp.h>
#else
#error "gmp.h is private to the calculation core: include its public headers (calculation/include/) instead"
#endif
