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
    for (const char* text : {"", ",,", "ab", "\xC3", "\xC0\xAC", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
        EXPECT_FALSE(DecimalSeparator::FromUtf8(text).has_value()) << text;
    }
    EXPECT_EQ(DecimalSeparator().Utf8(), ".");
}

// The rule, class by class, with both neighbours of each character where
// acceptance changes: punctuation and symbols are accepted, but for the
// signs, dashes, mathematical symbols and the backslash, and those that read
// as a letter, a digit, a sign or a space or move the digits around them.
TEST(DecimalSeparator, AcceptsPunctuationAndSymbolsOnly) {
    constexpr const char* kAccepted = "";
    constexpr const char* kSign = "the separator must not be a sign";
    constexpr const char* kForm = "the separator must not be a form of a letter, a digit, a sign or a space";
    constexpr const char* kLetterLike = "the separator must not be a character that counts as a letter";
    constexpr const char* kDirection =
        "the separator must not have a writing direction of its own, which reads as a letter or moves the digits "
        "around it";
    struct Case {
        const char* separator;
        const char* reason;  // kAccepted: none
    };
    const Case cases[] = {
        {"\x1f", "the separator must not be a control character"},  // Cc
        {" ", "the separator must not be white space"},             // Zs
        {"!", kAccepted},                                           // Po
        {"$", kAccepted},                                           // Sc
        {"*", kAccepted},
        {"+", "the separator must not be a sign"},  // Sm
        {",", kAccepted},
        {"-", "the separator must not be a sign"},  // Pd
        {".", kAccepted},
        {"/", kAccepted},
        {"0", "the separator must not be a digit"},  // Nd
        {"9", "the separator must not be a digit"},
        {":", kAccepted},
        {"<", "the separator must not be a mathematical symbol, which reads as a sign or an operation"},
        {"@", kAccepted},
        {"D", "the separator must not be a letter"},  // Lu
        {"E", "the separator must not be the exponent letter"},
        {"F", "the separator must not be a letter"},
        {"[", kAccepted},                                                                         // Ps
        {"\\", "the separator must not be the backslash, which begins an escape in the output"},  // Po
        {"]", kAccepted},                                                                         // Pe
        {"^", kAccepted},                                                                         // Sk
        {"_", kAccepted},                                                                         // Pc
        {"d", "the separator must not be a letter"},                                              // Ll
        {"e", "the separator must not be the exponent letter"},
        {"~", "the separator must not be a mathematical symbol, which reads as a sign or an operation"},
        {"\x7f", "the separator must not be a control character"},
        {"\u009f", "the separator must not be a control character"},
        {"\u00a0", "the separator must not be white space"},
        {"\u00a1", kAccepted},
        {"\u00a7", kAccepted},
        {"\u00a8", kForm},  // a space and a combining diaeresis
        {"\u00a9", kAccepted},
        {"\u00ab", kAccepted},  // Pi
        {"\u00ac", "the separator must not be a mathematical symbol, which reads as a sign or an operation"},
        {"\u00ad", "the separator must not be an invisible format character"},  // Cf
        {"\u00ae", kAccepted},                                                  // So
        {"\u00b7", kAccepted},
        {"\u00b8", kForm},
        {"\u00b9", "the separator must not be a number character"},  // No: superscript one
        {"\u00bb", kAccepted},                                       // Pf
        {"\u01c5", "the separator must not be a letter"},            // Lt
        {"\u02b0", "the separator must not be a letter"},            // Lm
        {"\u02d5", kAccepted},
        {"\u02d6", kSign},  // modifier letter plus sign
        {"\u02d7", kSign},
        {"\u02d8", kForm},
        {"\u0300", "the separator must not be a combining mark"},  // Mn
        {"\u034f", "the separator must not be a combining mark"},  // shows as nothing
        {"\u0377", "the separator must not be a letter"},
        {"\u0378", "the separator must not be an unassigned character"},  // Cn
        {"\u037e", kAccepted},
        {"\u05d0", "the separator must not be a letter"},  // Lo
        {"\u05f3", kDirection},                            // right to left
        {"\u060a", kAccepted},
        {"\u060b", kDirection},  // Arabic letter
        {"\u060c", kAccepted},
        {"\u061b", kDirection},
        {"\u065f", "the separator must not be a combining mark"},
        {"\u0660", "the separator must not be a digit"},
        {"\u0669", "the separator must not be a digit"},
        {"\u066a", kAccepted},
        {"\u066b", kAccepted},                                     // the Arabic decimal separator
        {"\u0903", "the separator must not be a combining mark"},  // Mc
        {"\u1a85", "the separator must not be a digit"},
        {"\u17b4", "the separator must not be a combining mark"},
        {"\u180b", "the separator must not be a combining mark"},
        {"\u2010", "the separator must not be a dash, which reads as a minus sign"},  // Pd
        {"\u2027", kAccepted},
        {"\u2028", "the separator must not be white space"},  // Zl
        {"\u2029", "the separator must not be white space"},  // Zp
        {"\u202a", "the separator must not be an invisible format character"},
        {"\u2030", kAccepted},
        {"\u20ac", kAccepted},
        {"\u2104", kAccepted},
        {"\u2105", kForm},  // c/o
        {"\u212e", kLetterLike},
        {"\u20dd", "the separator must not be a combining mark"},    // Me
        {"\u2160", "the separator must not be a number character"},  // Nl
        {"\u2212", "the separator must not be a mathematical symbol, which reads as a sign or an operation"},
        {"\u2394", kAccepted},
        {"\u2395", kDirection},  // left to right
        {"\u2396", kAccepted},   // the decimal separator key
        {"\u2397", kAccepted},
        {"\u24ba", kForm},  // a circled E
        {"\u2794", kAccepted},
        {"\u2795", kSign},
        {"\u2796", kSign},
        {"\u2797", kAccepted},
        {"\u2800", kDirection},  // a blank
        {"\u28ff", kDirection},
        {"\ue000", "the separator must not be a private-use character"},  // Co
        {"\uf8ff", "the separator must not be a private-use character"},
        {"\uf900", "the separator must not be a letter"},
        {"\ufe0f", "the separator must not be a combining mark"},  // a variation selector
        {"\uff0b", "the separator must not be a mathematical symbol, which reads as a sign or an operation"},
        {"\uff0c", kAccepted},
        {"\uff25", "the separator must not be a letter"},  // fullwidth E
        {"O", "the separator must not be a letter"},
        {"\U0001F16F", kAccepted},
        {"\U0001F170", kLetterLike},
        {"\U0001F600", kAccepted},
        {"\U0001FBF9", "the separator must not be a digit"},
        {"\U0001FBFA", "the separator must not be an unassigned character"},
        {"\U00016D70", "the separator must not be an unassigned character"},  // a digit of a later Unicode
        {"\U000E007F", "the separator must not be an invisible format character"},
        {"\U000E0080", "the separator must not be an unassigned character"},
        {"\U000E0100", "the separator must not be a combining mark"},
        {"\U0010FFFF", "the separator must not be an unassigned character"},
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

// A locale's radix character meets the rule of --separator: one that is a
// combining mark (shown as nothing) or of a strong direction (which moves the
// digits around it) gives the point; one made of punctuation
// shows that the made locale is read at all. The locales are made for the
// test from cs_CZ with another radix.
TEST_F(LocaleEnvironmentTest, TakesTheLocalesSeparatorOnlyByTheSameRule) {
    char folder[] = "/tmp/funkce-locales-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    struct Case {
        const char* radix;  // in localedef's notation
        const char* separator;
    };
    const Case cases[] = {{"<U00B7>", "\u00b7"}, {"<U034F>", "."}, {"<U061B>", "."}};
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
