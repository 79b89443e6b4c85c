// SPDX-License-Identifier: MIT
// The Unicode character classes that decide which characters are shown
// escaped, and the decimal separators the world's locales write.
//
// The tables are generated when the program is built, from the Unicode
// Character Database and the locale data of the build machine, by
// make-unicode-classes (calculation/generator/); a test compares every code
// point with the same files. The C library cannot answer these (glibc has no
// general category, and its classes depend on the locale); ICU would, but it
// would become a dependency of the core on every target for a few tables.
#pragma once

#include <cstddef>
#include <span>

namespace funkce {

// The general categories (UnicodeData.txt, field 2), in the database's order
// of listing them. A code point the database does not list is kCn, unassigned.
// clang-format off
enum class GeneralCategory : unsigned char {
    kLu, kLl, kLt, kLm, kLo,            // letters
    kMn, kMc, kMe,                      // combining marks
    kNd, kNl, kNo,                      // numbers: decimal digits, letter-like, other
    kPc, kPd, kPs, kPe, kPi, kPf, kPo,  // punctuation
    kSm, kSc, kSk, kSo,                 // symbols
    kZs, kZl, kZp,                      // spaces, line and paragraph separators
    kCc, kCf, kCs, kCo, kCn,            // controls, format, surrogates, private use, unassigned
};
// clang-format on

// The category of `c` (any value; above U+10FFFF: kCn).
GeneralCategory GeneralCategoryOf(char32_t c);

// Properties of characters that show as nothing, or as a blank, whatever
// their category.
enum class CharacterProperty : unsigned char {
    kDefaultIgnorable,  // Default_Ignorable_Code_Point (DerivedCoreProperties.txt)
    kNamedBlank,        // a name whose last word is BLANK (U+2800 BRAILLE PATTERN BLANK)
};
inline constexpr std::size_t kCharacterProperties = 2;

bool HasProperty(char32_t c, CharacterProperty property);

// Whether some locale of Unicode's CLDR or of the C library's locale sources
// writes `c` as its decimal separator.
bool IsLocaleDecimalSeparator(char32_t c);

// The version of the database the tables were generated from, such as "15.0.0".
extern const char* const kUnicodeVersion;

// The tables themselves, for the tests that check their order.
struct CategoryRun {  // the code points from `first` up to the next run's first
    char32_t first;
    GeneralCategory category;
};
struct CodePointRange {
    char32_t first, last;
};
std::span<const CategoryRun> GeneralCategoryRuns();
std::span<const CodePointRange> PropertyRanges(CharacterProperty property);
std::span<const char32_t> LocaleDecimalSeparators();

}  // namespace funkce
