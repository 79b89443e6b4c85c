// SPDX-License-Identifier: MIT
// Prints the tables of calculation/unicode_classes.cpp (the lines between its
// GENERATED TABLES markers) from the Unicode Character Database, by default
// the one Debian's unicode-data installs; or another folder holding
// UnicodeData.txt and PropList.txt, given as the argument.
#include <cstdio>
#include <exception>

#include "unicode_database.h"

int main(int argc, char** argv) {
    const char* folder = argc > 1 ? argv[1] : funkce::testing::kUnicodeDatabaseFolder;
    try {
        const auto database = funkce::testing::ReadUnicodeDatabase(folder);
        if (!database) {
            std::fprintf(stderr, "make-unicode-classes: no UnicodeData.txt and PropList.txt in %s\n", folder);
            return 1;
        }
        std::fputs(funkce::testing::UnicodeClassesSource(*database).c_str(), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-unicode-classes: %s\n", error.what());
        return 1;
    }
}
