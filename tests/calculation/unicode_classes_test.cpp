// SPDX-License-Identifier: MIT
// The generated tables of the Unicode classes: in order always, and, where
// the database is installed (./dev setup installs Debian's unicode-data),
// right for every code point and exactly what the generator writes.
#include "unicode_classes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "text_difference.h"
#include "unicode_database.h"

namespace funkce {
namespace {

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
}

// The database, read once for the tests below; they fail, saying what to
// install, where it is not there.
const testing::UnicodeDatabase* Database() {
    static const std::optional<testing::UnicodeDatabase> database = testing::ReadUnicodeDatabase();
    return database ? &*database : nullptr;
}

constexpr const char* kNoDatabase =
    "the Unicode Character Database is not installed in /usr/share/unicode: install Debian's unicode-data "
    "(./dev setup does)";

TEST(UnicodeClasses, EveryCodePointIsAsTheDatabaseSays) {
    const testing::UnicodeDatabase* database = Database();
    ASSERT_NE(database, nullptr) << kNoDatabase;
    ASSERT_EQ(database->version, kUnicodeVersion)
        << "the tables are of another version of Unicode than the installed database: run make-unicode-classes";
    int wrong = 0;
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
    EXPECT_EQ(GeneralCategoryOf(0x110000), GeneralCategory::kCn);
    EXPECT_EQ(GeneralCategoryOf(0xFFFFFFFF), GeneralCategory::kCn);
}

TEST(UnicodeClasses, CommittedTablesAreTheGeneratorsOutput) {
    const testing::UnicodeDatabase* database = Database();
    ASSERT_NE(database, nullptr) << kNoDatabase;
    std::ifstream file(FUNKCE_UNICODE_CLASSES_SOURCE);
    ASSERT_TRUE(file) << FUNKCE_UNICODE_CLASSES_SOURCE;
    std::stringstream contents;
    contents << file.rdbuf();
    const std::string source = contents.str();
    struct Section {
        std::string markers;
        std::string generated;
        const char* command;
    };
    const Section sections[] = {
        {"GENERATED TABLES", testing::UnicodeClassesSource(*database), "make-unicode-classes"},
        {"GENERATED SEPARATOR TABLES", testing::SeparatorClassesSource(*database), "make-unicode-classes --separator"},
    };
    for (const Section& section : sections) {
        const std::string begin = "// BEGIN " + section.markers + "\n", end = "// END " + section.markers + "\n";
        const std::size_t from = source.find(begin), to = source.find(end);
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << section.markers;
        EXPECT_TRUE(testing::SameText(source.substr(from + begin.size(), to - from - begin.size()), section.generated))
            << "regenerate the tables with " << section.command;
    }
}

}  // namespace
}  // namespace funkce
