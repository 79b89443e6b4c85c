// SPDX-License-Identifier: MIT
// The generated tables of the Unicode classes: in order, and right for every
// code point as the files the build wrote them from say.
#include "unicode_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "build_database.h"

namespace funkce {
namespace {

// The runs must start at U+0000 and increase strictly, and neighbours must differ in category, so
// that each run is maximal. The property ranges must be non-empty and must not touch. For example,
// {0x41, 0x5A} followed by {0x5B, ...} fails, because 0x5B is not below 0x5B, and the two should
// have been one range.
TEST(UnicodeClasses, TablesAreInOrder) {
    const std::span<const CategoryRun> runs = GeneralCategoryRuns();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().first, 0U);
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_LT(runs[i - 1].first, runs[i].first) << "run " << i;
        EXPECT_NE(runs[i - 1].category, runs[i].category) << "run " << i << " repeats its neighbour's category";
    }
    EXPECT_LE(runs.back().first, 0x10FFFFU);
    for (std::size_t p = 0; p < kCharacterProperties; ++p) {
        const std::span<const CodePointRange> ranges = PropertyRanges(static_cast<CharacterProperty>(p));
        ASSERT_FALSE(ranges.empty());
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_LE(ranges[i].first, ranges[i].last) << "range " << i;
            if (i > 0) {
                EXPECT_LT(ranges[i - 1].last + 1, ranges[i].first) << "range " << i << " touches the one before";
            }
        }
    }
    const std::span<const char32_t> separators = LocaleDecimalSeparators();
    // adjacent_find with greater_equal finds the first pair where the earlier value is not
    // smaller. Reaching end therefore means the values increase strictly, with no duplicates.
    EXPECT_TRUE(std::adjacent_find(separators.begin(), separators.end(), std::greater_equal<>()) == separators.end())
        << "the separators are not in increasing order";
}

TEST(UnicodeClasses, EveryCodePointIsAsTheDatabaseSays) {
    const testing::UnicodeDatabase* database = testing::BuildDatabase();
    // BuildDatabase can give null. The assertion then stops the test with the message
    // kNoBuildDatabase.
    ASSERT_NE(database, nullptr) << testing::kNoBuildDatabase;
    // The version is checked first, because a database of another version would report mismatches
    // all through the code points.
    ASSERT_EQ(database->version, kUnicodeVersion) << "the database changed since the build: build again";
    int wrong = 0;
    // The check covers every code point and every property. The count of mismatches is tested only
    // before each code point, so one code point can still add up to kCharacterProperties + 1
    // failures past the 20.
    for (char32_t c = 0; c <= 0x10FFFF && wrong < 20; ++c) {
        for (std::size_t p = 0; p < kCharacterProperties; ++p) {
            const auto property = static_cast<CharacterProperty>(p);
            if (HasProperty(c, property) != database->properties[p][c]) {
                ++wrong;
                ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << std::dec
                              << ": the tables say it " << (HasProperty(c, property) ? "has" : "has not")
                              << " property " << p << " of CharacterProperty, the database the opposite";
            }
        }
        const GeneralCategory category = GeneralCategoryOf(c);
        if (category != database->categories[c]) {
            ++wrong;
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << ": the tables say "
                          << testing::CategoryName(category) << ", the database "
                          << testing::CategoryName(database->categories[c]);
        }
    }
    // Values beyond U+10FFFF, up to the largest char32_t, must be reported as unassigned.
    EXPECT_EQ(GeneralCategoryOf(0x110000), GeneralCategory::kCn);
    EXPECT_EQ(GeneralCategoryOf(0xFFFFFFFF), GeneralCategory::kCn);
}

// The separators the locales write, as the locale files say, and the
// program's refusal of every other character.
TEST(UnicodeClasses, TheLocalesDecimalSeparatorsAreTheFilesOwn) {
    const testing::UnicodeDatabase* database = testing::BuildDatabase();
    ASSERT_NE(database, nullptr) << testing::kNoBuildDatabase;
    std::u32string fromFiles, fromTables;
    // Each string is built in its source's own iteration order. Equality therefore needs the same
    // characters in the same order.
    for (const auto& [c, files] : database->decimalSeparators) fromFiles += c;
    for (const char32_t c : LocaleDecimalSeparators()) fromTables += c;
    EXPECT_EQ(fromTables, fromFiles);
    // Both sources are read: each of the three is written by both.
    for (const char32_t c : {U'.', U',', U'\u066B'}) {
        const auto files = database->decimalSeparators.find(c);
        ASSERT_NE(files, database->decimalSeparators.end()) << static_cast<unsigned>(c);
        const auto from = [&](std::string_view source) {
            return std::any_of(files->second.begin(), files->second.end(),
                               [&](const std::string& file) { return file.starts_with(source); });
        };
        EXPECT_TRUE(from("cldr/") && from("glibc/")) << static_cast<unsigned>(c);
    }
    int wrong = 0;
    // Every code point is checked against the database's keys. The loop stops once 20 mismatches
    // are found.
    for (char32_t c = 0; c <= 0x10FFFF && wrong < 20; ++c) {
        if (IsLocaleDecimalSeparator(c) != database->decimalSeparators.contains(c)) {
            ++wrong;
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
        }
    }
}

}  // namespace
}  // namespace funkce
