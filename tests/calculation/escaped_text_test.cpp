// SPDX-License-Identifier: MIT
// The one way a text from outside is shown: every code point escaped or not
// as its general category and properties in the database say, each escape in its
// documented form, and the text recovered exactly by the documented recipe.
#include "escaped_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "build_database.h"

namespace funkce {
namespace {

using testing::Utf8Of;

// The recipe of the manual page, as a script would write it: in one pass
// from the left, \\ to a backslash, \xHH to the byte, \uHHHH and \UHHHHHHHH
// to the code point's UTF-8. Nothing else may follow a backslash.
std::optional<std::string> Unescaped(std::string_view escaped) {
    std::string text;
    while (!escaped.empty()) {
        if (escaped[0] != '\\') {
            text += escaped[0];
            escaped.remove_prefix(1);
            continue;
        }
        if (escaped.size() < 2) return std::nullopt;
        const char kind = escaped[1];
        if (kind == '\\') {
            text += '\\';
            escaped.remove_prefix(2);
            continue;
        }
        const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
        if (digits == 0 || escaped.size() < 2 + digits) return std::nullopt;
        unsigned long value = 0;
        for (const char digit : escaped.substr(2, digits)) {
            const bool decimal = digit >= '0' && digit <= '9', letter = digit >= 'a' && digit <= 'f';
            if (!decimal && !letter) return std::nullopt;
            value = value * 16 + static_cast<unsigned long>(decimal ? digit - '0' : digit - 'a' + 10);
        }
        text += kind == 'x' ? std::string(1, static_cast<char>(value)) : Utf8Of(static_cast<char32_t>(value));
        escaped.remove_prefix(2 + digits);
    }
    return text;
}

// Escaped by its category, or as a character that shows as nothing or as a
// blank.
bool EscapedInTheDatabase(const testing::UnicodeDatabase& database, char32_t c) {
    using enum GeneralCategory;
    const GeneralCategory category = database.categories[c];
    return category == kCc || category == kCf || category == kCs || category == kCo || category == kCn ||
           category == kZl || category == kZp || (category == kZs && c != U' ') ||
           database.properties[static_cast<std::size_t>(CharacterProperty::kDefaultIgnorable)][c] ||
           database.properties[static_cast<std::size_t>(CharacterProperty::kNamedBlank)][c];
}

std::string Hex(char32_t c) {
    char hex[12];
    std::snprintf(hex, sizeof hex,
                  c < 0x80      ? "\\x%02x"
                  : c <= 0xFFFF ? "\\u%04x"
                                : "\\U%08x",
                  static_cast<unsigned>(c));
    return hex;
}

// Every code point, alone and amid others: escaped exactly where the
// database's category or properties say so (read from the database the
// program was built from, not from the core's tables), and all of them
// together recovered byte for byte.
TEST(EscapedText, EveryCodePointIsShownByItsCategoryAndRecovered) {
    const testing::UnicodeDatabase* database = testing::BuildDatabase();
    ASSERT_TRUE(database) << testing::kNoBuildDatabase;
    std::string all;
    int wrong = 0;
    for (char32_t c = 0; c <= 0x10FFFF && wrong < 20; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // no UTF-8 encodes them: see the stray bytes below
        const std::string text = Utf8Of(c);
        all += text;
        const std::string expected = c == U'\\' ? "\\\\" : EscapedInTheDatabase(*database, c) ? Hex(c) : text;
        const std::string shown = EscapedText(text);
        if (shown != expected || EscapedUnitLength(shown) != shown.size()) {
            ++wrong;
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << " ("
                          << testing::CategoryName(database->categories[c]) << ") is shown as \"" << shown
                          << "\", not \"" << expected << '"';
        }
    }
    const std::string shown = EscapedText(all);
    EXPECT_EQ(Unescaped(shown), all);
    // Every unit of the shown text is one escape or one character shown.
    std::size_t units = 0;
    for (std::string_view rest = shown; !rest.empty(); rest.remove_prefix(EscapedUnitLength(rest))) ++units;
    EXPECT_EQ(units, 0x110000u - 0x800u);
}

// What is not UTF-8 is shown byte by byte, and a backslash the user typed
// is told apart from an escape.
TEST(EscapedText, StrayBytesAndBackslashesAreShownSoThatTheTextIsRecovered) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"\xff", "\\xff"},
        {"\xc2", "\\xc2"},                                      // a sequence cut short
        {"\xc2\x9b", "\\u009b"},                                // a C1 control
        {"\x9b", "\\x9b"},                                      // a lone continuation byte
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                    // a surrogate
        {"\xc0\xaf", "\\xc0\\xaf"},                             // an overlong form
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},                    // overlong in three bytes
        {"\xe0\x9f\xbf", "\\xe0\\x9f\\xbf"},                    // U+07FF in three bytes
        {"\xe0\xa0\x80", "\xe0\xa0\x80"},                       // U+0800, the first of three bytes
        {"\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf"},           // U+FFFF in four bytes
        {"\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},               // U+10000, the first of four bytes
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},           // above U+10FFFF
        {"a\\x1b", "a\\\\x1b"},                                 // typed, not an escape
        {"\\", "\\\\"},                                         //
        {std::string("a\0b", 3), "a\\x00b"},                    //
        {"1\u200b2 \u00a0\ufeff", "1\\u200b2 \\u00a0\\ufeff"},  // zero-width, no-break space, byte-order mark
        {"\U000e0041\U000f0000", "\\U000e0041\\U000f0000"},     // a tag, private use
        {"\u010dty\u0159i \U0001F600", "\u010dty\u0159i \U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapedText(c.text), c.shown) << ::testing::PrintToString(c.text);
        EXPECT_EQ(Unescaped(EscapedText(c.text)), c.text) << ::testing::PrintToString(c.text);
    }
}

// Characters that show as nothing or as a blank, whatever their category,
// are escaped; their visible neighbours are not.
TEST(EscapedText, CharactersThatShowAsNothingOrABlankAreEscaped) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"1\u034e", "1\u034e"},                                      // a combining mark that shows
        {"1\u034f", "1\\u034f"},                                     // combining grapheme joiner (Mn)
        {"1\u0350", "1\u0350"},                                      //
        {"\u115e\u115f\u1160\u1161", "\u115e\\u115f\\u1160\u1161"},  // Hangul fillers (Lo)
        {"\u17b3\u17b4\u17b5\u17b6", "\u17b3\\u17b4\\u17b5\u17b6"},
        {"\u180a\u180b\u180f\u1810", "\u180a\\u180b\\u180f\u1810"},  // Mongolian selectors
        {"\u27ff\u2800\u2801", "\u27ff\\u2800\u2801"},               // the blank Braille pattern
        {"\u3163\u3164\u3165", "\u3163\\u3164\u3165"},
        {"\ufdff\ufe00\ufe0f\ufe10", "\ufdff\\ufe00\\ufe0f\ufe10"},  // variation selectors
        {"\uff9f\uffa0\uffa1", "\uff9f\\uffa0\uffa1"},
        {"\U00013440\U00013441\U00013442", "\U00013440\\U00013441\\U00013442"},  // blanks of hieroglyphs
        {"1\U000e0100\U000e01ef", "1\\U000e0100\\U000e01ef"},                    // variation selectors beyond U+FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapedText(c.text), c.shown) << ::testing::PrintToString(c.text);
        EXPECT_EQ(Unescaped(EscapedText(c.text)), c.text) << ::testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace funkce
