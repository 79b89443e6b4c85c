// SPDX-License-Identifier: MIT
// The Unicode Character Database, and the decimal separators of the world's
// locales (Unicode's CLDR and the C library's locale sources), read for what
// the core's tables hold, and those tables written as source. The build
// writes the tables with it (make-unicode-classes); the tests read the same
// files with it to compare the program with them.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "unicode_classes.h"

namespace funkce::testing {

// Where the files are: Debian's unicode-data, unicode-cldr-core and locales
// install them in /usr/share/unicode, /usr/share/unicode/cldr and
// /usr/share/i18n/locales.
struct DatabaseFolders {
    std::string unicode;        // UnicodeData.txt, PropList.txt, DerivedCoreProperties.txt
    std::string cldr;           // common/main/*.xml
    std::string localeSources;  // the C library's locale sources, one locale a file
};

struct UnicodeDatabase {
    std::string version;                      // "15.0.0"
    std::vector<GeneralCategory> categories;  // for each code point, 0 to U+10FFFF
    // Likewise, for each property of CharacterProperty.
    std::array<std::vector<bool>, kCharacterProperties> properties;
    // Each locale's decimal separator, with the files (as "cldr/ar.xml",
    // "glibc/ar_SA") that write it.
    std::map<char32_t, std::vector<std::string>> decimalSeparators;
};

// The database in `folders`, or nothing when a file of the Unicode Character
// Database is missing; a file that is there but malformed, or no locale
// folder, throws.
std::optional<UnicodeDatabase> ReadUnicodeDatabase(const DatabaseFolders& folders);

// The generated tables of calculation/unicode_classes.cpp for `database`.
std::string UnicodeClassesSource(const UnicodeDatabase& database);

// The UTF-8 bytes of `c`.
std::string Utf8Of(char32_t c);

// The two-letter name of a category ("Lu", "Cn").
const char* CategoryName(GeneralCategory category);

}  // namespace funkce::testing
