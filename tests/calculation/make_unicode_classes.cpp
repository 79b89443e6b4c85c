// SPDX-License-Identifier: MIT
// Prints the tables of calculation/unicode_classes.cpp (the lines between its
// GENERATED TABLES markers, or with --separator between its GENERATED
// SEPARATOR TABLES markers) from the Unicode Character Database, by default
// the one Debian's unicode-data installs; or another folder holding
// UnicodeData.txt, PropList.txt and DerivedCoreProperties.txt, given as the
// last argument.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "unicode_database.h"

int main(int argc, char** argv) {
    const bool separator = argc > 1 && std::string_view(argv[1]) == "--separator";
    const int first = separator ? 2 : 1;
    const char* folder = argc > first ? argv[first] : funkce::testing::kUnicodeDatabaseFolder;
    try {
        const auto database = funkce::testing::ReadUnicodeDatabase(folder);
        if (!database) {
            std::fprintf(stderr,
                         "make-unicode-classes: no UnicodeData.txt, PropList.txt and DerivedCoreProperties.txt in %s\n",
                         folder);
            return 1;
        }
        const std::string source = separator ? funkce::testing::SeparatorClassesSource(*database)
                                             : funkce::testing::UnicodeClassesSource(*database);
        std::fputs(source.c_str(), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-unicode-classes: %s\n", error.what());
        return 1;
    }
}
