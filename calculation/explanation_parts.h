// SPDX-License-Identifier: MIT
// The explanation's descriptions of values, written once for both working
// types (explanation.cpp): on GNU MPFR, after the evaluation, with MPFR's
// flags and exponent range given back as they were.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "explanation.h"

namespace funkce {

// An 80-bit extended value as the x87 unit stores it.
struct ExtendedBits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;  // with its explicit leading bit
};

ExtendedValue DescribeExtended(ExtendedBits bits);
DoubleValue DescribeDouble(double value);
std::vector<std::string_view> ConditionNames(std::uint16_t flags);

// The double nearest to the exact answer of `operation` for the value that
// the text read denotes (its digits × 10^powerOfTen, with its sign); none
// where that answer is not a real number.
std::optional<DoubleValue> CorrectlyRounded(Operation operation, const TextAsRead& reading, std::int64_t powerOfTen);

}  // namespace funkce
