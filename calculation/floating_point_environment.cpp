#include "floating_point_environment.h"

#include <cfenv>

#include "working_number.h"

namespace funkce {

void ResetFloatingPointEnvironment() {
    std::feclearexcept(FE_ALL_EXCEPT);
#if FUNKCE_HAS_HARDWARE_EXTENDED
    ResetUnit();
#endif
    SoftwareExtended::ClearFlags();
}

}  // namespace funkce
