// SPDX-License-Identifier: MIT
// The shortening of a text to a terminal row, over every width and many
// lengths: whatever the text, the row keeps to its columns, shows a whole
// beginning and a whole end of the text, and counts right what it leaves out.
#include "terminal_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "escaped_text.h"

namespace funkce::testing {
namespace {

// Characters and escapes as EscapedText writes them, with the columns each
// takes at most; '[' and digits, so that a text can look like the note.
struct Unit {
    std::string_view text;
    std::size_t columns;
};
constexpr Unit kUnits[] = {
    {"a", 1}, {"[", 1}, {"7", 1}, {" ", 1}, {"\\\\", 2}, {"\\x1b", 4}, {"\\u2028", 6}, {"中", 2}, {"😀", 2}, {"]", 1},
};
constexpr std::size_t kWidestUnit = 6;
constexpr std::string_view kCountlessNote = "[characters left out]";

// A text of `length` units: its bytes, and the byte offset of each unit's end.
struct Text {
    std::string escaped;
    std::vector<std::size_t> ends;  // ends[i]: the bytes of the first i units
    std::size_t columns = 0;
};

Text MadeText(std::size_t length, std::mt19937& random) {
    Text text;
    text.ends.push_back(0);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kUnits) - 1);
    for (std::size_t i = 0; i < length; ++i) {
        const Unit& unit = kUnits[length % 7 == 0 ? 0 : pick(random)];
        text.escaped += unit.text;
        text.columns += unit.columns;
        text.ends.push_back(text.escaped.size());
    }
    return text;
}

std::size_t Digits(std::size_t n) { return std::to_string(n).size(); }

// Checks `row`, the shortening of `text` to `width` columns; empty when right.
std::string Fault(const Text& text, std::size_t width, const std::string& row) {
    const std::size_t units = text.ends.size() - 1;
    if (text.columns <= width) return row == text.escaped ? "" : "a text that fits is changed";
    const bool counted = width >= kCountlessNote.size() + 1 + Digits(units);
    // Every split of the row into a head of whole units, a note and a tail of
    // whole units; the text may hold what looks like a note itself.
    std::size_t common = 0;
    while (common < row.size() && common < text.escaped.size() && row[common] == text.escaped[common]) ++common;
    for (std::size_t head = 0; head <= units && text.ends[head] <= common; ++head) {
        std::string_view rest = std::string_view(row).substr(text.ends[head]);
        std::size_t noteSize = 0, count = 0;
        if (!counted && rest.starts_with(kCountlessNote)) {
            noteSize = kCountlessNote.size();
        } else if (counted && rest.starts_with('[')) {
            std::size_t digits = 1;
            while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
            if (digits == 1 || !rest.substr(digits).starts_with(" characters left out]")) continue;
            count = std::stoul(std::string(rest.substr(1, digits - 1)));
            noteSize = digits + std::string_view(" characters left out]").size();
        } else {
            continue;
        }
        const std::string_view tail = rest.substr(noteSize);
        if (!std::string_view(text.escaped).ends_with(tail)) continue;
        std::size_t tailUnits = units + 1;
        for (std::size_t i = 0; i <= units; ++i) {
            if (text.escaped.size() - text.ends[i] == tail.size()) tailUnits = units - i;
        }
        if (tailUnits > units || head + tailUnits >= units) continue;
        if (counted && head + tailUnits + count != units) continue;
        std::size_t columns = noteSize;
        for (std::size_t i = 0; i < units; ++i) {
            if (i < head || i >= units - tailUnits) {
                for (const Unit& unit : kUnits) {
                    if (unit.text ==
                        std::string_view(text.escaped).substr(text.ends[i], text.ends[i + 1] - text.ends[i]))
                        columns += unit.columns;
                }
            }
        }
        if (width >= kCountlessNote.size()) {
            if (columns > width) return "the row takes " + std::to_string(columns) + " columns";
            // Whole units fill the head's and the tail's columns but for less
            // than a unit each; the count may have fewer digits than allowed.
            if (width - columns >= 2 * kWidestUnit + Digits(units)) {
                return "the row leaves " + std::to_string(width - columns) + " columns unused";
            }
        } else if (row != kCountlessNote) {
            return "more than the note on a row too narrow for it";
        }
        return "";
    }
    return "no whole beginning, note and whole end with the right count";
}

TEST(TerminalRows, ShortenedTextKeepsToItsColumnsAndCountsWhatIsLeftOut) {
    std::mt19937 random(20);
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 260; ++length) lengths.push_back(length);
    for (const std::size_t length : {999u, 1000u, 9'999u, 10'000u, 100'000u}) lengths.push_back(length);
    std::size_t checked = 0;
    for (const std::size_t length : lengths) {
        const Text text = MadeText(length, random);
        const std::size_t widest = length > 1000 ? 60 : 140;
        for (std::size_t width = 0; width <= widest; ++width) {
            const std::string row = cli::ShortenedToColumns(text.escaped, width);
            const std::string fault = Fault(text, width, row);
            ASSERT_EQ(fault, "") << length << " units in " << width << " columns: " << row;
            ++checked;
        }
    }
    EXPECT_GT(checked, 30'000u);
}

// A long text is escaped only where the row shows it: the row is the same as
// that of the whole text escaped, on both sides of the length from which it
// cannot fit, for texts of one-byte, stray and four-byte units.
TEST(TerminalRows, ALongTextIsShortenedAsIfEscapedWhole) {
    const std::string pieces[] = {"x", "\xff", "\U000E0041", "\\", "\u4e00", "a\xf0\x9f"};
    std::size_t checked = 0;
    for (const std::size_t width :
         {std::size_t{0}, std::size_t{1}, std::size_t{25}, std::size_t{80}, std::size_t{119}}) {
        const std::size_t reach = 4 * (width + 1);
        for (const std::size_t length : {2 * reach - 5, 2 * reach - 1, 2 * reach, 2 * reach + 1, 2 * reach + 7,
                                         10 * reach + 3, std::size_t{100'000}}) {
            for (std::size_t first = 0; first < std::size(pieces); ++first) {
                std::string text;
                for (std::size_t i = 0; text.size() < length; ++i) text += pieces[(first + i * i) % std::size(pieces)];
                text.resize(length);
                SCOPED_TRACE(std::to_string(length) + " bytes in " + std::to_string(width) + " columns");
                ASSERT_EQ(cli::EscapedAndShortenedToColumns(text, width),
                          cli::ShortenedToColumns(EscapedText(text), width));
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 5u * 7u * std::size(pieces));
}

}  // namespace
}  // namespace funkce::testing
