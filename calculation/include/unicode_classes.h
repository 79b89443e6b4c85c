// SPDX-License-Identifier: MIT
// The Unicode character classes that decide whether a character may act as
// the decimal separator, and which characters are shown escaped.
//
// The tables in unicode_classes.cpp are generated from the Unicode Character
// Database by make-unicode-classes (tests/calculation/make_unicode_classes.cpp);
// a test compares every code point with the database. The C library cannot
// answer these (glibc has no general category, and its classes depend on the
// locale); ICU would, but it would become a dependency of the core on every
// target for one table.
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

// Properties that make punctuation or a symbol read as something else in a
// number: a letter, a sign, or digits that move.
enum class CharacterProperty : unsigned char {
    kStrongDirection,                     // Bidi_Class L, R or AL
    kDecomposesToLetterDigitSignOrSpace,  // a compatibility decomposition that holds one
    kAlphabeticOrIdStart,                 // Alphabetic or ID_Start
    kNamedPlusOrMinusSign,                // "PLUS SIGN" or "MINUS SIGN" in its name
};
inline constexpr std::size_t kCharacterProperties = 4;

bool HasProperty(char32_t c, CharacterProperty property);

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

}  // namespace funkce
