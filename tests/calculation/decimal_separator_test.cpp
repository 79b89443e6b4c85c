// SPDX-License-Identifier: MIT
#include "decimal_separator.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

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
    for (const char* text : {"", ",,", "ab", "\xC3", "\xC0\xAC", "\xE0\x80\xAE", "\xF0\x80\x80\xAE", "\xED\xA0\x80",
                             "\xF4\x90\x80\x80", "\x80"}) {
        EXPECT_FALSE(DecimalSeparator::FromUtf8(text).has_value()) << text;
    }
    EXPECT_EQ(DecimalSeparator().Utf8(), ".");
}

// Accepted are the separators the locales write, and nothing else: not what
// reads as an exponent, a digit, a dash, a sign or an operation. Each
// refused with the reason that tells most, on both sides of each accepted
// one.
TEST(DecimalSeparator, AcceptsOnlyWhatTheLocalesWrite) {
    constexpr const char* kAccepted = "";
    constexpr const char* kNone = "the separator is not a decimal separator of any locale";
    constexpr const char* kSign = "the separator must not be a sign";
    constexpr const char* kDigit = "the separator must not be a digit";
    constexpr const char* kLetter = "the separator must not be a letter";
    constexpr const char* kSpace = "the separator must not be white space";
    struct Case {
        const char* separator;
        const char* reason;  // kAccepted: none
    };
    const Case cases[] = {
        {"\x1f", kNone},
        {" ", kSpace},
        {"*", kNone},
        {"+", kSign},
        {",", kAccepted},
        {"-", kSign},
        {".", kAccepted},
        {"/", kNone},
        {"0", kDigit},
        {"9", kDigit},
        {":", kNone},
        {"D", kLetter},
        {"E", "the separator must not be the exponent letter"},
        {"\\", kNone},
        {"^", kNone},
        {"e", "the separator must not be the exponent letter"},
        {"\u00a0", kSpace},
        {"\u00b7", kNone},
        {"\u034f", kNone},  // shows as nothing
        {"\u05d0", kLetter},
        {"\u0660", kDigit},
        {"\u066a", kNone},
        {"\u066b", kAccepted},  // the Arabic decimal separator
        {"\u066c", kNone},
        {"\u2028", kSpace},
        {"\u2043", kNone},  // a hyphen bullet: a dash
        {"\u218a", kNone},  // a dozenal digit
        {"\u2212", kNone},
        {"\u23e4", kNone},
        {"\u23e8", kNone},  // the decimal exponent symbol
        {"\u2396", kNone},  // the decimal separator key symbol: no locale writes it
        {"\u2500", kNone},  // box drawing: a dash
        {"\u253c", kNone},  // box drawing: a plus sign
        {"\u268a", kNone},
        {"\u271a", kNone},
        {"\u2800", kNone},  // a blank
        {"\uff0c", kNone},  // the fullwidth comma
        {"\uff0e", kNone},
        {"\U0001F7A1", kNone},
        {"\U0010FFFF", kNone},
    };
    for (const Case& c : cases) {
        const std::optional<std::string_view> reason =
            UnusableSeparatorReason(*DecimalSeparator::FromUtf8(c.separator));
        EXPECT_EQ(reason.value_or(kAccepted), std::string_view(c.reason)) << c.separator;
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

// The separator of the locale `name` found in `folder`, read in a child
// process: the C library keeps memory for a locale path it loads from, which
// the leak checker would take for the test's.
std::string SeparatorOfLocaleIn(const char* folder, const std::string& name) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        setenv("LOCPATH", folder, 1);
        setenv("LC_ALL", name.c_str(), 1);
        const locale_t made = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0));
        const std::string separator = made == static_cast<locale_t>(0)
                                          ? std::string("not loaded")
                                          : std::string(ProcessLocaleDecimalSeparator().Utf8());
        if (write(channel[1], separator.data(), separator.size()) < 0) _exit(1);
        _exit(0);
    }
    close(channel[1]);
    std::string separator;
    char chunk[64];
    ssize_t count;
    while ((count = read(channel[0], chunk, sizeof chunk)) > 0)
        separator.append(chunk, static_cast<std::size_t>(count));
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return separator;
}

// A locale's radix character meets the rule of --separator: one that no
// locale of the locale data writes (a combining mark that shows as nothing,
// a middle dot, an exponent symbol) gives the point; the Arabic decimal
// separator shows that the made locale is read at all. The locales are made for the
// test from cs_CZ with another radix.
TEST_F(LocaleEnvironmentTest, TakesTheLocalesSeparatorOnlyByTheSameRule) {
    char folder[] = "/tmp/funkce-locales-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    struct Case {
        const char* radix;  // in localedef's notation
        const char* separator;
    };
    const Case cases[] = {{"<U066B>", "\u066b"}, {"<U034F>", "."}, {"<U00B7>", "."}, {"<U23E8>", "."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radix);
        const std::string name = "xx_" + std::string(c.radix).substr(2, 4) + ".UTF-8";
        const std::string make = std::string("sed 's/^decimal_point[[:space:]].*/decimal_point \"") + c.radix +
                                 "\"/' /usr/share/i18n/locales/cs_CZ > " + folder + "/source && localedef -i " +
                                 folder + "/source -f UTF-8 " + folder + "/" + name + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(make.c_str()), 0) << make;
        const std::string separator = SeparatorOfLocaleIn(folder, name);
        // A program emulated for another processor may not read the host's
        // locale files.
        if (separator == "not loaded") GTEST_SKIP() << "the locale made by localedef cannot be loaded here";
        EXPECT_EQ(separator, c.separator);
    }
    EXPECT_EQ(std::system((std::string("rm -rf ") + folder).c_str()), 0);
}

}  // namespace
}  // namespace funkce
