// SPDX-License-Identifier: MIT
#include "floating_point_environment.h"

#include <cfenv>

#include "working_number.h"

#if FUNKCE_HAS_HARDWARE_EXTENDED
#include "x87_unit.h"
#endif

namespace funkce {

// The C library's flags are cleared first, then the x87 unit's where present, then the software
// type's, so no compiled working type starts with a raised flag.
void ResetFloatingPointEnvironment() {
    std::feclearexcept(FE_ALL_EXCEPT);
#if FUNKCE_HAS_HARDWARE_EXTENDED
    ResetUnit();
#endif
#if defined(FUNKCE_SOFT_EXTENDED)
    SoftwareExtended::ClearFlags();
#endif
}

}  // namespace funkce
