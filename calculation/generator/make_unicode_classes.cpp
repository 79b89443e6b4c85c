// SPDX-License-Identifier: MIT
// Writes the generated tables of calculation/unicode_classes.cpp (which it
// includes) from the Unicode Character Database, Unicode's CLDR and the C
// library's locale sources of the build machine:
//   make-unicode-classes OUTPUT UNICODE_FOLDER CLDR_FOLDER LOCALE_SOURCES_FOLDER
// The build runs it on the machine that builds, also for another target.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "unicode_database.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: make-unicode-classes OUTPUT UNICODE_FOLDER CLDR_FOLDER LOCALE_SOURCES_FOLDER\n", stderr);
        return 2;
    }
    try {
        const auto database = funkce::testing::ReadUnicodeDatabase({argv[2], argv[3], argv[4]});
        if (!database) {
            std::fprintf(stderr,
                         "make-unicode-classes: no UnicodeData.txt, PropList.txt and DerivedCoreProperties.txt in %s\n",
                         argv[2]);
            return 1;
        }
        std::ofstream output(argv[1], std::ios::binary | std::ios::trunc);
        output << funkce::testing::UnicodeClassesSource(*database);
        output.close();
        if (!output) {
            std::fprintf(stderr, "make-unicode-classes: cannot write %s\n", argv[1]);
            std::remove(argv[1]);
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-unicode-classes: %s\n", error.what());
        std::remove(argv[1]);
        return 1;
    }
}
