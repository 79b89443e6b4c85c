// SPDX-License-Identifier: MIT
// Prints the tables of calculation/powers_of_ten.cpp (the part inside its
// namespace), to paste there when the tables change.
#include <cstdio>

#include "powers_of_ten_tables.h"

int main() {
    std::fputs(funkce::testing::PowersOfTenSource().c_str(), stdout);
    return 0;
}
