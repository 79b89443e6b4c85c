// SPDX-License-Identifier: MIT
// The Unicode Character Database as Debian's unicode-data installs it, read
// for what the core's tables hold, and those tables written as source.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "unicode_classes.h"

namespace funkce::testing {

inline constexpr const char* kUnicodeDatabaseFolder = "/usr/share/unicode";

struct UnicodeDatabase {
    std::string version;                      // "15.0.0"
    std::vector<GeneralCategory> categories;  // for each code point, 0 to U+10FFFF
    // Likewise, for each property of CharacterProperty.
    std::array<std::vector<bool>, kCharacterProperties> properties;
};

// The database in `folder` (UnicodeData.txt, PropList.txt for the version,
// and DerivedCoreProperties.txt), or nothing when a file is missing; a file that
// is there but malformed throws.
std::optional<UnicodeDatabase> ReadUnicodeDatabase(const std::string& folder = kUnicodeDatabaseFolder);

// The tables of calculation/unicode_classes.cpp for `database`: the lines
// between its BEGIN and END GENERATED TABLES markers.
std::string UnicodeClassesSource(const UnicodeDatabase& database);

// The tables of calculation/unicode_classes.cpp for `database` between its
// BEGIN and END GENERATED SEPARATOR TABLES markers.
std::string SeparatorClassesSource(const UnicodeDatabase& database);

// The two-letter name of a category ("Lu", "Cn").
const char* CategoryName(GeneralCategory category);

}  // namespace funkce::testing
