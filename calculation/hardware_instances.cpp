// SPDX-License-Identifier: MIT
#include "hardware_detection.h"

#if FUNKCE_HAS_HARDWARE_EXTENDED
#include "hardware_extended.h"
#include "working_type_instances.h"

namespace funkce {

// Compiled only when hardware detection finds the x87 80-bit long double; otherwise this file is
// empty.
FUNKCE_INSTANTIATE_FOR_WORKING_TYPE(HardwareExtended);

}  // namespace funkce
#endif
