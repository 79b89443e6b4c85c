// SPDX-License-Identifier: MIT
#include "decimal_separator.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "locale_variables.h"

namespace funkce {
namespace {

TEST(DecimalSeparator, IsExactlyOneCodePoint) {
    EXPECT_EQ(DecimalSeparator::FromUtf8(",")->Utf8(), ",");
    EXPECT_EQ(DecimalSeparator::FromUtf8("\u066B")->Utf8(), "\u066B");
    EXPECT_EQ(DecimalSeparator::FromUtf8("\U0001F600")->Utf8(), "\U0001F600");
    for (const char* text : {"", ",,", "ab", "\xC3", "\xC0\xAC", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
        EXPECT_FALSE(DecimalSeparator::FromUtf8(text).has_value()) << text;
    }
    EXPECT_EQ(DecimalSeparator().Utf8(), ".");
}

// The classes are tables of ranges: each refused character's neighbours just
// outside a range must still be accepted.
TEST(DecimalSeparator, RefusesOnlyWhatClashesWithNumbersOrLines) {
    for (const char* refused : {"0", "9", "\u0660", "\u0669", "\U0001FBF9", "\U0001E950", "\u0085", "\u009f", "\u2000",
                                "\u200a", "\u200b", "\u200f", "\U000E007F", "\u061c"}) {
        EXPECT_TRUE(UnusableSeparatorReason(*DecimalSeparator::FromUtf8(refused)).has_value()) << refused;
    }
    for (const char* accepted : {",", ".", "/", ":", "\u00b7", "\u065f", "\u066a", "\u066b", "\u00a1", "\u2010",
                                 "\u2027", "\u2030", "\U0001FBFA", "\U000E0080"}) {
        EXPECT_FALSE(UnusableSeparatorReason(*DecimalSeparator::FromUtf8(accepted)).has_value()) << accepted;
    }
}

// Sets the locale variables for one test and puts back what was there.
class LocaleEnvironmentTest : public ::testing::Test {
protected:
    static std::string Separator() { return std::string(ProcessLocaleDecimalSeparator().Utf8()); }

    testing::ClearedLocaleVariables localeVariables_;
};

TEST_F(LocaleEnvironmentTest, FollowsLcAllThenLcNumericThenLang) {
    ASSERT_TRUE(testing::LocaleIsInstalled("cs_CZ.UTF-8"));
    ASSERT_TRUE(testing::LocaleIsInstalled("en_US.UTF-8"));
    EXPECT_EQ(Separator(), ".") << "no locale named";
    setenv("LANG", "cs_CZ.UTF-8", 1);
    EXPECT_EQ(Separator(), ",");
    setenv("LC_NUMERIC", "en_US.UTF-8", 1);
    EXPECT_EQ(Separator(), ".");
    setenv("LC_ALL", "cs_CZ.UTF-8", 1);
    EXPECT_EQ(Separator(), ",");
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(Separator(), ".") << "an empty variable counts as unset";
    setenv("LC_NUMERIC", "", 1);
    EXPECT_EQ(Separator(), ",") << "an empty variable counts as unset";
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(Separator(), ".") << "LC_ALL names a locale that is not installed";
}

TEST_F(LocaleEnvironmentTest, UnknownLocaleGivesThePoint) {
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(Separator(), ".");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Separator(), ".");
}

}  // namespace
}  // namespace funkce
