// SPDX-License-Identifier: MIT
// Arbitrary bytes as the field's text, through all three functions and both
// working types: the outcomes must agree (as the differential check judges
// them), nothing may crash, and every calculation must leave the flags clear.
// The first byte picks the decimal separator.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "all_working_types.h"
#include "floating_point_environment.h"
#include "outcome_comparison.h"
#include "text_functions.h"

namespace {

funkce::DecimalSeparator SeparatorFor(std::uint8_t selector) {
    switch (selector % 3) {
        case 0: return funkce::DecimalSeparator::Comma();
        case 1: return funkce::DecimalSeparator::Point();
        default: return *funkce::DecimalSeparator::FromUtf8("\u066B");
    }
}

[[noreturn]] void Fail(const char* what, funkce::Operation operation, std::string_view text) {
    std::fprintf(stderr, "%s: operation %d on a text of %zu bytes\n", what, static_cast<int>(operation), text.size());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    funkce::ResetFloatingPointEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace funkce;
    if (size == 0) return 0;
    const DecimalSeparator separator = SeparatorFor(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const Operation operation : {Operation::kSquare, Operation::kSquareRoot, Operation::kLn}) {
        const Calculated hardware = CalculateWith<HardwareExtended>(operation, text, separator);
        if (HardwareExtended::RaisedFlags() != 0) Fail("x87 flags left raised", operation, text);
        const Calculated software = CalculateWith<SoftwareExtended>(operation, text, separator);
        if (SoftwareExtended::RaisedFlags() != 0) Fail("software flags left raised", operation, text);
        if (differential::Compare(operation, hardware, software) == differential::Comparison::kDifferent) {
            Fail("the working types disagree", operation, text);
        }
    }
    return 0;
}
