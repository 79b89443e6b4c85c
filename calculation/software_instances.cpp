// SPDX-License-Identifier: MIT
#include "software_extended.h"
#include "working_type_instances.h"

namespace funkce {

FUNKCE_INSTANTIATE_FOR_WORKING_TYPE(SoftwareExtended);

}  // namespace funkce
