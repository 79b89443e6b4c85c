// SPDX-License-Identifier: MIT
// The one list of what is compiled for each working type. Each type has a
// file of its own that expands this list (hardware_instances.cpp,
// software_instances.cpp), so that a build computing on the x87 unit links
// no MPFR unless it also asks for the software type.
#pragma once

#include "calculation_template.h"
#include "number_reading_template.h"

#define FUNKCE_INSTANTIATE_FOR_WORKING_TYPE(Extended)                                                    \
    static_assert(::funkce::WorkingType<Extended>);                                                      \
    template bool ReadNumber<Extended>(std::string_view, DecimalSeparator, Extended::Number&) noexcept;  \
    template Calculated CalculateWith<Extended>(Operation, std::string_view, DecimalSeparator) noexcept; \
    template EvaluationOutcome TryEvaluateWith<Extended>(Operation, std::string_view, DecimalSeparator)
