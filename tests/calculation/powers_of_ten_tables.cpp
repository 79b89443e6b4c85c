// SPDX-License-Identifier: MIT
#include "powers_of_ten_tables.h"

#include <mpfr.h>

#include <cinttypes>
#include <cstdio>

namespace funkce::testing {

// Each element is an exact integer significand paired with a binary exponent; the value is
// significand × 2^binaryExponent.
std::vector<ScaledInteger> PowersOfTen(int step, int count) {
    std::vector<ScaledInteger> powers;
    mpfr_t power;
    mpfr_init2(power, 64);
    mpz_t significand;
    mpz_init(significand);
    for (int i = 0; i < count; ++i) {
        // MPFR rounds the power to nearest at 64 bits, so each entry has a single rounding.
        mpfr_ui_pow_ui(power, 10, static_cast<unsigned long>(step) * static_cast<unsigned long>(i), MPFR_RNDN);
        // The significand returned is a 64-bit integer and the exponent scales it, so value =
        // significand × 2^exponent.
        long exponent = mpfr_get_z_2exp(significand, power);
        // An exact power below 2^64 is written as the integer.
        while (exponent < 0 && mpz_even_p(significand)) {
            mpz_fdiv_q_2exp(significand, significand, 1);
            ++exponent;
        }
        std::uint64_t bits = 0;
        // The significand fits in one 64-bit word, written least significant word first.
        mpz_export(&bits, nullptr, -1, sizeof bits, 0, 0, significand);
        powers.push_back({bits, static_cast<int>(exponent)});
    }
    mpz_clear(significand);
    mpfr_clear(power);
    return powers;
}

std::string PowersOfTenSource() {
    struct Table {
        const char* name;
        int step;
        int count;
        const char* comment;
    };
    const Table tables[] = {
        {"kPowersOfTenBy1", 1, 32, "10^0 ... 10^31"},
        {"kPowersOfTenBy32", 32, 16, "10^0, 10^32 ... 10^480"},
        {"kPowersOfTenBy512", 512, 10, "10^0, 10^512 ... 10^4608"},
    };
    std::string source;
    char line[128];
    for (const Table& table : tables) {
        // The declared size comes from the same count that drives the loop, so the size and the
        // rows agree.
        std::snprintf(line, sizeof line, "\n// %s\nconst ScaledInteger %s[%d] = {\n", table.comment, table.name,
                      table.count);
        source += line;
        int n = 0;
        for (const ScaledInteger& power : PowersOfTen(table.step, table.count)) {
            std::snprintf(line, sizeof line, "    {0x%" PRIX64 ", %d},  // 1e%d\n", power.significand,
                          power.binaryExponent, n);
            source += line;
            // n follows the decimal exponent of each row's power, for its comment.
            n += table.step;
        }
        source += "};\n";
    }
    return source;
}

}  // namespace funkce::testing
