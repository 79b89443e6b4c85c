// SPDX-License-Identifier: MIT
#include "powers_of_ten.h"

#include <gtest/gtest.h>

#include <span>

#include "powers_of_ten_tables.h"

namespace funkce {
namespace {

// The committed tables are exactly what make-powers-of-ten computes.
TEST(PowersOfTen, TablesAreTheGeneratorsOutput) {
    struct Case {
        std::span<const ScaledInteger> table;
        int step;
    };
    // A span takes each committed array's size, so the generator is asked for exactly that many
    // powers.
    const Case cases[] = {{kPowersOfTenBy1, 1}, {kPowersOfTenBy32, 32}, {kPowersOfTenBy512, 512}};
    for (const Case& c : cases) {
        const std::vector<ScaledInteger> generated = testing::PowersOfTen(c.step, static_cast<int>(c.table.size()));
        for (std::size_t i = 0; i < c.table.size(); ++i) {
            // Both the significand and the binary exponent must match, because a different pair
            // can describe the same power.
            EXPECT_EQ(c.table[i].significand, generated[i].significand) << "10^" << c.step * static_cast<int>(i);
            EXPECT_EQ(c.table[i].binaryExponent, generated[i].binaryExponent) << "10^" << c.step * static_cast<int>(i);
        }
    }
}

}  // namespace
}  // namespace funkce
