// SPDX-License-Identifier: MIT
#include "errors.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>

#include "error_kind.h"

namespace funkce {
namespace {

// The last byte decides the point: '/' (0x2F), a digit, a letter or a high non-ASCII byte sorts
// after '.' (0x2E) and gets one, while '.', ',', '-', ')', space, '!' and the quote sort at or
// below it and get none; an empty message stays empty.
TEST(Errors, DisplayTextAddsAFinalPointAfterCharactersThatSortAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Done.", "Done."},
        {"", ""},
        {"a,", "a,"},
        {"a-", "a-"},
        {"a)", "a)"},
        {"a ", "a "},
        {"a!", "a!"},
        {"a/", "a/."},
        {"a9", "a9."},
        {"'x'", "'x'"},
        {"\xC3\xA9", "\xC3\xA9."},  // bytes of a non-ASCII letter sort high
    };
    // Each message goes through a plain Exception, so the rule is the display's and not a kind's.
    for (const Case& c : cases) EXPECT_EQ(DisplayText(Exception(c.message)), c.shown) << c.message;
}

// The family of each kind, as a handler that catches a base class sees it.
static_assert(std::is_base_of_v<EMathError, EOverflow>);
static_assert(std::is_base_of_v<EMathError, EZeroDivide>);
static_assert(std::is_base_of_v<EMathError, EInvalidOp>);
static_assert(std::is_base_of_v<EMathError, EUnderflow>);
// A handler for EExternal therefore also catches every math error above, but not EConvertError or
// EAbort.
static_assert(std::is_base_of_v<EExternal, EMathError>);
static_assert(std::is_base_of_v<Exception, EExternal>);
static_assert(std::is_base_of_v<Exception, EConvertError>);
static_assert(std::is_base_of_v<Exception, EAbort>);
// A conversion error is not a math error, so a handler for EMathError lets it pass.
static_assert(!std::is_base_of_v<EMathError, EConvertError>);
// Every kind can be caught as std::exception, and what() then gives its message.
static_assert(std::is_base_of_v<std::exception, Exception>);

TEST(Errors, EachKindRaisesItsClassWithItsNameAndMessage) {
    struct Case {
        ErrorKind kind;
        const char* className;
        const char* message;
    };
    // The same user text goes to every kind; only the conversion error's message quotes it, spaces
    // and all, inside the quotes.
    const Case cases[] = {
        {ErrorKind::kConvertError, "EConvertError", "' 3,5 ' is not a valid floating point value"},
        {ErrorKind::kInvalidOp, "EInvalidOp", "Invalid floating point operation"},
        {ErrorKind::kZeroDivide, "EZeroDivide", "Floating point division by zero"},
        {ErrorKind::kOverflow, "EOverflow", "Floating point overflow"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ClassNameOf(c.kind), c.className);
        // MessageOf builds the message without throwing, and its Whole must match what Raise puts
        // into what().
        EXPECT_EQ(MessageOf(c.kind, " 3,5 ").Whole(), c.message);
        try {
            Raise(c.kind, " 3,5 ");
            // Reached only when Raise returns instead of throwing.
            ADD_FAILURE() << "nothing raised for " << c.className;
        } catch (const Exception& error) {
            EXPECT_STREQ(error.ClassName(), c.className);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The conversion error knows where its message repeats the user's text, so
// that nobody searches the message for it; the other kinds repeat none.
TEST(Errors, TheConversionErrorCarriesThePlaceOfTheUsersText) {
    // The texts include an empty one, a format specifier, one that copies the message's own
    // wording and a non-ASCII letter, so the place must come from how the message is built and not
    // from searching it.
    for (const std::string text : {" 3,5 ", "", "%s", "x' is not a valid floating point value '", "\xC3\xA9"}) {
        try {
            Raise(ErrorKind::kConvertError, text);
        } catch (const EConvertError& error) {
            const std::optional<UserTextPlace> place = error.UserText();
            ASSERT_TRUE(place) << text;
            // The opening quote takes position 0, so the user's text starts at 1; for " 3,5 " the
            // place is 1 plus 5.
            EXPECT_EQ(place->start, 1u);
            // The value of the bulk path says the same.
            const ErrorMessage message = MessageOf(ErrorKind::kConvertError, text);
            EXPECT_EQ(message.Whole(), error.Message());
            EXPECT_EQ(message.userText, text);
            EXPECT_EQ(message.Place()->start, place->start);
            EXPECT_EQ(message.Place()->length, place->length);
            EXPECT_EQ(error.Message().substr(place->start, place->length), text);
            // Whatever the user typed, the display ends with the fixed wording and a point, since
            // the last 'e' sorts after '.'.
            EXPECT_EQ(DisplayText(error).substr(place->start + place->length),
                      "' is not a valid floating point value.");
        }
    }
    // Only the conversion kind quotes the user, so none of these has a place, thrown or built.
    for (const ErrorKind kind : {ErrorKind::kInvalidOp, ErrorKind::kZeroDivide, ErrorKind::kOverflow}) {
        try {
            Raise(kind, " 3,5 ");
        } catch (const Exception& error) {
            EXPECT_FALSE(error.UserText()) << error.ClassName();
            EXPECT_FALSE(MessageOf(kind, " 3,5 ").Place()) << error.ClassName();
        }
    }
    // A conversion error built from a finished message has no place, even when that message has
    // the conversion wording.
    EXPECT_FALSE(EConvertError("'x' is not a valid floating point value").UserText());
}

// A place is kept only where it lies within the message: both sides of its
// end, and a length that would wrap around.
TEST(Errors, APlaceOutsideTheMessageIsDropped) {
    // With the message "abc", a place is kept when start plus length is at most 3: {1,2} ends at 3
    // and stays, {2,2} ends at 4 and goes, and an empty place at 3 stays while one at 4 goes. In
    // {1, SIZE_MAX} the sum wraps to 0, yet the place must still be dropped.
    const struct {
        UserTextPlace place;
        bool kept;
    } cases[] = {
        {{1, 2}, true},
        {{2, 2}, false},
        {{0, 3}, true},
        {{0, 4}, false},
        {{3, 0}, true},
        {{4, 0}, false},
        {{1, static_cast<std::size_t>(-1)}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Exception("abc", c.place).UserText().has_value(), c.kept) << c.place.start << "+" << c.place.length;
}

}  // namespace
}  // namespace funkce
