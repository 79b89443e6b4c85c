// SPDX-License-Identifier: MIT
// Both working types at once, for the programs that compare them or measure
// one against the other (tests, benchmarks): HardwareExtended where the
// hardware has the x87 type, SoftwareExtended always. They link
// funkce_calculation_internal.
#pragma once

#include "hardware_detection.h"
#include "software_extended.h"
#include "working_number.h"

#if FUNKCE_HAS_HARDWARE_EXTENDED
#include "hardware_extended.h"
#endif
