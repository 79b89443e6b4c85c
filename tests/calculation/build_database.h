// SPDX-License-Identifier: MIT
// The files the build wrote the core's character tables from, read once for
// a test by the same reader, to compare the program with them.
#pragma once

#include "unicode_database.h"

namespace funkce::testing {

// The database, or nothing where its files are gone since the build.
inline const UnicodeDatabase* BuildDatabase() {
    static const std::optional<UnicodeDatabase> database =
        ReadUnicodeDatabase({FUNKCE_UNICODE_DATA_DIR, FUNKCE_CLDR_DIR, FUNKCE_LOCALE_SOURCES_DIR});
    return database ? &*database : nullptr;
}

inline constexpr const char* kNoBuildDatabase =
    "the Unicode Character Database the program was built from is gone from " FUNKCE_UNICODE_DATA_DIR;

}  // namespace funkce::testing
