#include <gtest/gtest.h>

#include "error_kind.h"
#include "errors.h"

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

TEST(Errors, KindsKeepTheirFamilyAndTheirNames) {
    EXPECT_THROW(throw EOverflow("x"), EMathError);
    EXPECT_THROW(throw EZeroDivide("x"), EExternal);
    EXPECT_THROW(throw EInvalidOp("x"), Exception);
    EXPECT_THROW(throw EUnderflow("x"), EMathError);
    EXPECT_THROW(throw EConvertError("x"), std::exception);

    const EInvalidOp invalid("Invalid floating point operation");
    const Exception& asBase = invalid;
    EXPECT_STREQ(asBase.ClassName(), "EInvalidOp");
    EXPECT_STREQ(asBase.what(), "Invalid floating point operation");
    try {
        Raise(ErrorKind::kConvertError, " 3,5 ");
        ADD_FAILURE() << "nothing raised";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.ClassName(), "EConvertError");
        EXPECT_EQ(error.Message(), "' 3,5 ' is not a valid floating point value");
    }
}

}  // namespace
}  // namespace funkce
