#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "decimal_separator.h"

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
    for (const char* refused : {"0", "9", "\u0660", "\u0669", "\U0001FBF9", "\U0001E950", "\u0085", "\u009f",
                                "\u2000", "\u200a", "\u200b", "\u200f", "\U000E007F", "\u061c"}) {
        EXPECT_TRUE(UnusableSeparatorReason(*DecimalSeparator::FromUtf8(refused)).has_value()) << refused;
    }
    for (const char* accepted : {",", ".", "/", ":", "\u00b7", "\u065f", "\u066a", "\u066b",
                                 "\u00a1", "\u2010", "\u2027", "\u2030", "\U0001FBFA", "\U000E0080"}) {
        EXPECT_FALSE(UnusableSeparatorReason(*DecimalSeparator::FromUtf8(accepted)).has_value()) << accepted;
    }
}

// Sets the locale variables for one test and puts back what was there.
class LocaleEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i]) setenv(kVariables[i], saved_[i]->c_str(), 1);
            else unsetenv(kVariables[i]);
        }
    }
    // A missing locale is a broken setup, not a reason to skip.
    static ::testing::AssertionResult IsInstalled(const char* name) {
        const locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        if (locale == static_cast<locale_t>(0)) {
            return ::testing::AssertionFailure() << name << " is not installed: ./dev setup makes it";
        }
        freelocale(locale);
        return ::testing::AssertionSuccess();
    }
    static std::string Separator() { return std::string(ProcessLocaleDecimalSeparator().Utf8()); }

    static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironmentTest, FollowsLcAllThenLcNumericThenLang) {
    ASSERT_TRUE(IsInstalled("cs_CZ.UTF-8"));
    ASSERT_TRUE(IsInstalled("en_US.UTF-8"));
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
