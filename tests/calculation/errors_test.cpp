// SPDX-License-Identifier: MIT
#include "errors.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "error_kind.h"

namespace funkce {
namespace {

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
    for (const Case& c : cases) EXPECT_EQ(DisplayText(Exception(c.message)), c.shown) << c.message;
}

// The family of each kind, as a handler that catches a base class sees it.
static_assert(std::is_base_of_v<EMathError, EOverflow>);
static_assert(std::is_base_of_v<EMathError, EZeroDivide>);
static_assert(std::is_base_of_v<EMathError, EInvalidOp>);
static_assert(std::is_base_of_v<EMathError, EUnderflow>);
static_assert(std::is_base_of_v<EExternal, EMathError>);
static_assert(std::is_base_of_v<Exception, EExternal>);
static_assert(std::is_base_of_v<Exception, EConvertError>);
static_assert(std::is_base_of_v<Exception, EAbort>);
static_assert(!std::is_base_of_v<EMathError, EConvertError>);
static_assert(std::is_base_of_v<std::exception, Exception>);

TEST(Errors, EachKindRaisesItsClassWithItsNameAndMessage) {
    struct Case {
        ErrorKind kind;
        const char* className;
        const char* message;
    };
    const Case cases[] = {
        {ErrorKind::kConvertError, "EConvertError", "' 3,5 ' is not a valid floating point value"},
        {ErrorKind::kInvalidOp, "EInvalidOp", "Invalid floating point operation"},
        {ErrorKind::kZeroDivide, "EZeroDivide", "Floating point division by zero"},
        {ErrorKind::kOverflow, "EOverflow", "Floating point overflow"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ClassNameOf(c.kind), c.className);
        EXPECT_EQ(MessageOf(c.kind, " 3,5 "), c.message);
        try {
            Raise(c.kind, " 3,5 ");
            ADD_FAILURE() << "nothing raised for " << c.className;
        } catch (const Exception& error) {
            EXPECT_STREQ(error.ClassName(), c.className);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace funkce
