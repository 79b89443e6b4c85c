// SPDX-License-Identifier: MIT
// funkce-eval run in process through the entry point main uses; the few
// things only a separate process shows are in funkce_eval_process_test.cpp.
#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "funkce_version.h"
#include "in_process.h"
#include "locale_variables.h"

namespace funkce::testing {
namespace {

using Arguments = std::vector<std::string>;

struct SingleCase {
    Arguments arguments;
    int exitStatus;
    std::string out;
    std::string err;
};

// The tests run in the "C" locale unless they set another.
class FunkceEval : public ::testing::Test {
protected:
    void SetUp() override { setenv("LC_ALL", "C", 1); }
    static void ExpectOutcomes(const std::vector<SingleCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::PrintToString(c.arguments));
            const Streams streams = RunInProcess(c.arguments);
            EXPECT_EQ(streams.exitStatus, c.exitStatus);
            EXPECT_EQ(streams.out, c.out);
            EXPECT_EQ(streams.err, c.err);
        }
    }

    ClearedLocaleVariables localeVariables_;
};

TEST_F(FunkceEval, EvaluatesOneTextAndReportsErrorsWithTheBoxText) {
    ExpectOutcomes({
        {{"sqrt", "16"}, 0, "4\n", ""},
        {{"0", "-3"}, 0, "9\n", ""},  // a TEXT that looks like an option
        {{"--separator", ",", "ln", "0,5"}, 0, "-0,693147180559945\n", ""},
        {{"--separator=,", "square", "1234567,89"}, 0, "1524157875019,05\n", ""},
        {{"--", "square", "1E8"}, 0, "1E16\n", ""},
        {{"--separator", "\u00b7", "square", "1\u00b75"}, 0, "2\u00b725\n", ""},
        {{"--separator", "\u066b", "sqrt", "2\u066b25"}, 0, "1\u066b5\n", ""},  // the Arabic decimal separator
        {{"1", "-0"}, 0, "0\n", ""},
        {{"2", "1E4932"}, 0, "11356.3496786466\n", ""},
        {{"ln", "0"}, 1, "", "Floating point division by zero.\n"},
        {{"sqrt", "-4"}, 1, "", "Invalid floating point operation.\n"},
        {{"square", "1E400"}, 1, "", "Floating point overflow.\n"},
        {{"sqrt", ""}, 1, "", "'' is not a valid floating point value.\n"},
        {{"sqrt", "3,5"}, 1, "", "'3,5' is not a valid floating point value.\n"},
        {{"--separator", ",", "sqrt", " 3.5 "}, 1, "", "' 3.5 ' is not a valid floating point value.\n"},
        // Options end at FUNCTION: what follows is the text.
        {{"sqrt", "--help"}, 1, "", "'--help' is not a valid floating point value.\n"},
        // Into a file the user's text stays byte for byte.
        {{"sqrt", "\x1b[2J\x1b[Hok\t4"}, 1, "", "'\x1b[2J\x1b[Hok\t4' is not a valid floating point value.\n"},
    });
}

TEST_F(FunkceEval, RejectsAMalformedCommandWithTheUsage) {
    const Arguments cases[] = {
        {},
        {"cube", "2"},
        {"3", "2"},
        {"sqrt"},
        {"sqrt", "1", "2"},
        {"-4"},
        {"--frobnicate", "sqrt", "4"},
        {"--separator"},
        {"--separator", "ab", "sqrt", "4"},
        {"--separator", "", "sqrt", "4"},
        {"--separator=", "sqrt", "4"},
        {"--separator", "\xff", "sqrt", "4"},
        {"--batch", "sqrt"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const Streams streams = RunInProcess(arguments);
        EXPECT_EQ(streams.exitStatus, 2);
        EXPECT_EQ(streams.out, "");
        EXPECT_TRUE(streams.err.starts_with("funkce-eval: ")) << streams.err;
        EXPECT_NE(streams.err.find("Usage: funkce-eval"), std::string::npos) << streams.err;
    }
}

// A separator that could be read as part of a number, or that would break
// or hide in the output's lines, is refused with the reason, in both modes.
TEST_F(FunkceEval, RefusesASeparatorThatClashesWithNumbersOrLines) {
    struct Case {
        std::string separator;
        std::string reason;
    };
    const Case cases[] = {
        {"5", "the separator must not be a digit"},
        {"\u0663", "the separator must not be a digit"},      // Arabic-Indic three
        {"\u096f", "the separator must not be a digit"},      // Devanagari nine
        {"\uff11", "the separator must not be a digit"},      // fullwidth one
        {"\U0001D7CE", "the separator must not be a digit"},  // mathematical bold zero
        {"+", "the separator must not be a sign"},
        {"-", "the separator must not be a sign"},
        {"E", "the separator must not be the exponent letter"},
        {"e", "the separator must not be the exponent letter"},
        {" ", "the separator must not be white space"},
        {"\t", "the separator must not be white space"},
        {"\n", "the separator must not be white space"},
        {"\r", "the separator must not be white space"},
        {"\u00a0", "the separator must not be white space"},  // no-break space
        {"\u202f", "the separator must not be white space"},  // narrow no-break space
        {"\u2028", "the separator must not be white space"},  // line separator
        {"\u3000", "the separator must not be white space"},
        {"\x1b", "the separator must not be a control character"},
        {"\x7f", "the separator must not be a control character"},
        {"\u009b", "the separator must not be a control character"},
        {"\u200b", "the separator must not be an invisible format character"},
        {"\u202e", "the separator must not be an invisible format character"},
        {"\u2066", "the separator must not be an invisible format character"},
        {"\ufeff", "the separator must not be an invisible format character"},
        {"\u00ad", "the separator must not be an invisible format character"},  // soft hyphen
    };
    for (const auto& c : cases) {
        for (const Arguments& arguments :
             {Arguments{"--separator", c.separator, "sqrt", "2"}, Arguments{"--batch", "--separator=" + c.separator}}) {
            SCOPED_TRACE(::testing::PrintToString(arguments));
            const Streams streams = RunInProcess(arguments, "1\t2\n");
            EXPECT_EQ(streams.exitStatus, 2);
            EXPECT_EQ(streams.out, "");
            EXPECT_TRUE(streams.err.starts_with("funkce-eval: " + c.reason + "\n")) << streams.err;
        }
    }
}

TEST_F(FunkceEval, PrintsTheHelpOnStandardOutput) {
    for (const Arguments& arguments : {Arguments{"--help"}, Arguments{"--separator", ",", "--help"}}) {
        const Streams streams = RunInProcess(arguments);
        EXPECT_EQ(streams.exitStatus, 0);
        EXPECT_TRUE(streams.out.starts_with("Usage: funkce-eval")) << streams.out;
        EXPECT_NE(streams.out.find("--batch"), std::string::npos);
        EXPECT_EQ(streams.err, "");
    }
}

TEST_F(FunkceEval, PrintsTheProjectVersion) {
    for (const Arguments& arguments : {Arguments{"--version"}, Arguments{"--batch", "--version"}}) {
        const Streams streams = RunInProcess(arguments);
        EXPECT_EQ(streams.exitStatus, 0);
        EXPECT_EQ(streams.out, "funkce-eval " FUNKCE_VERSION "\n");
        EXPECT_EQ(streams.err, "");
    }
}

TEST_F(FunkceEval, TakesTheSeparatorFromTheLocaleUnlessGivenOne) {
    ASSERT_TRUE(LocaleIsInstalled("cs_CZ.UTF-8"));
    ASSERT_TRUE(LocaleIsInstalled("en_US.UTF-8"));
    struct Case {
        std::vector<std::pair<const char*, const char*>> locale;
        Arguments arguments;
        std::string input;
        std::string out;
    };
    const Case cases[] = {
        {{{"LC_ALL", "cs_CZ.UTF-8"}}, {"sqrt", "2"}, "", "1,4142135623731\n"},
        {{{"LANG", "cs_CZ.UTF-8"}}, {"sqrt", "2"}, "", "1,4142135623731\n"},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "cs_CZ.UTF-8"}}, {"sqrt", "2"}, "", "1.4142135623731\n"},
        {{{"LC_ALL", "cs_CZ.UTF-8"}}, {"--separator", ".", "sqrt", "2"}, "", "1.4142135623731\n"},
        {{{"LC_ALL", "cs_CZ.UTF-8"}}, {"--batch"}, "0\t0,5\n", "ok\t0,25\n"},
        {{{"LC_ALL", "C"}}, {"--batch", "--separator", ","}, "0\t0,5\n", "ok\t0,25\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.locale) + " " + ::testing::PrintToString(c.arguments));
        ClearedLocaleVariables::Clear();
        for (const auto& [name, value] : c.locale) setenv(name, value, 1);
        const Streams streams = RunInProcess(c.arguments, c.input);
        EXPECT_EQ(streams.exitStatus, 0);
        EXPECT_EQ(streams.out, c.out);
        EXPECT_EQ(streams.err, "");
    }
}

TEST_F(FunkceEval, BatchAnswersEveryLineAndGoesOnAfterAMalformedOne) {
    const std::string input =
        "0\t1,23456\n"
        "1\t1,23456\n"
        "2\t1,23456\n"
        "no tab\n"
        "\n"
        "3\t4\n"
        "01\t4\n"
        " 1\t4\n"
        "-1\t4\n"
        "\t4\n"
        "\xff\t4\n"
        "1\t  16  \n"
        "0\t1\t2\n"  // the text is everything after the first tab
        "1\t\t16\n"
        "1\t\n"
        "2\t-1\n"
        "0\t1E400\n"
        "2\t0\n"
        "1\t16\r\n"    // the line ending may be CR LF
        "1\t16\r\r\n"  // but only one CR belongs to it
        "\r\n"
        "1\t16\r"  // a CR without LF is not a line ending
        "0\t1E8";  // a last line without a newline
    const std::string expected =
        "ok\t1,5241383936\n"
        "ok\t1,11110755554987\n"
        "ok\t0,210714631295173\n"
        "error\tno tab after the index\n"
        "error\tno tab after the index\n"
        "error\tthe index must be 0, 1 or 2\n"
        "error\tthe index must be 0, 1 or 2\n"
        "error\tthe index must be 0, 1 or 2\n"
        "error\tthe index must be 0, 1 or 2\n"
        "error\tthe index must be 0, 1 or 2\n"
        "error\tthe index must be 0, 1 or 2\n"
        "ok\t4\n"
        "EConvertError\t'1\t2' is not a valid floating point value\n"
        "EConvertError\t'\t16' is not a valid floating point value\n"
        "EConvertError\t'' is not a valid floating point value\n"
        "EInvalidOp\tInvalid floating point operation\n"
        "EOverflow\tFloating point overflow\n"
        "EZeroDivide\tFloating point division by zero\n"
        "ok\t4\n"
        "EConvertError\t'16\r' is not a valid floating point value\n"
        "error\tno tab after the index\n"
        "EConvertError\t'16\r0\t1E8' is not a valid floating point value\n";
    const Streams streams = RunInProcess({"--batch", "--separator", ","}, input);
    EXPECT_EQ(streams.out, expected);
    EXPECT_EQ(streams.err, "");
    EXPECT_EQ(streams.exitStatus, 2);
}

TEST_F(FunkceEval, BatchExitStatusSaysWhetherEveryLineHadAResult) {
    struct Case {
        std::string input;
        int exitStatus;
    };
    const Case cases[] = {
        {"", 0},           {"1\t16\n0\t1,5", 0}, {"1\t16\r\n0\t2\r\n", 0}, {"1\t16\n2\t0\n", 1},  // a calculation error
        {"0\tx", 1},       {"2\t0\nx\n", 2},  // a malformed line outweighs a calculation error
        {"x\n1\t16\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        EXPECT_EQ(RunInProcess({"--separator", ",", "--batch"}, c.input).exitStatus, c.exitStatus);
    }
}

TEST_F(FunkceEval, BatchTakesLinesLongerThanItsBlocks) {
    const std::string overflowing = "1" + std::string(999'999, '0');  // beyond the extended range
    const std::string sixteen = std::string(299'998, '0') + "16";
    const Streams streams = RunInProcess({"--batch"}, "0\t" + overflowing + "\n1\t" + sixteen + "\r\n2\t1\n");
    EXPECT_EQ(streams.exitStatus, 1);
    EXPECT_EQ(streams.out, "EConvertError\t'" + overflowing +
                               "' is not a valid floating point value\n"
                               "ok\t4\n"
                               "ok\t0\n");
}

// On a terminal, no text of the user's may steer it: control characters,
// DEL, C1 controls, bidirectional controls and bytes that are not UTF-8 come
// out escaped. The program's own tab and newlines stay.
TEST_F(FunkceEval, ShowsTheUsersTextEscapedOnATerminal) {
    struct Case {
        OnTerminal which;
        Arguments arguments;
        std::string input;
        std::string shown;
    };
    const Case cases[] = {
        {OnTerminal::kError,
         {"sqrt", "\x1b[2J\x1b[Hok\t4"},
         "",
         "'\\x1b[2J\\x1b[Hok\\x094' is not a valid floating point value.\n"},
        {OnTerminal::kError,
         {"ln", "1\r\nok 0\x7f\x08"},
         "",
         "'1\\x0d\\x0aok 0\\x7f\\x08' is not a valid floating point value.\n"},
        {OnTerminal::kError,
         {"sqrt", "\u202e4 ko\u2066\u2069\u200f"},
         "",
         "'\\u202e4 ko\\u2066\\u2069\\u200f' is not a valid floating point value.\n"},
        {OnTerminal::kError,
         {"sqrt",
          "\xc2\x9b"
          "2J\x9b"
          "2J\xff"},
         "",
         "'\\u009b2J\\x9b2J\\xff' is not a valid floating point value.\n"},
        {OnTerminal::kError,
         {"sqrt", "\u010dty\u0159i \u00b7 \U0001F600"},
         "",  // printable stays as it is
         "'\u010dty\u0159i \u00b7 \U0001F600' is not a valid floating point value.\n"},
        {OnTerminal::kError,
         {"cube\x1b]0;owned\x07", "2"},
         "",
         "funkce-eval: unknown function cube\\x1b]0;owned\\x07\n"},
        {OnTerminal::kOutput,
         {"--batch"},
         "0\t\x1b[1Aok\t4\n1\t16\n2\t\u202e1\n",
         "EConvertError\t'\\x1b[1Aok\\x094' is not a valid floating point value\n"
         "ok\t4\n"
         "EConvertError\t'\\u202e1' is not a valid floating point value\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments) + " " + ::testing::PrintToString(c.input));
        const Streams streams = RunOnTerminal(c.which, c.arguments, c.input);
        const std::string& shown = c.which == OnTerminal::kOutput ? streams.out : streams.err;
        EXPECT_TRUE(shown.starts_with(c.shown)) << shown;
        EXPECT_NE(streams.exitStatus, 0);
    }
}

TEST(CommandLine, ReadsTheOptionsUpToTheFunction) {
    const auto parse = [](std::vector<const char*> arguments) { return cli::ParseCommandLine(arguments); };
    const auto single = std::get<cli::SingleEvaluation>(parse({"--separator=,", "sqrt", "-2"}));
    EXPECT_EQ(single.functionIndex, 1);
    EXPECT_EQ(single.text, "-2");
    EXPECT_EQ(single.separator, DecimalSeparator::Comma());
    EXPECT_FALSE(std::get<cli::SingleEvaluation>(parse({"ln", "1"})).separator.has_value());
    EXPECT_EQ(std::get<cli::Batch>(parse({"--separator", "\u066b", "--batch"})).separator,
              DecimalSeparator::FromUtf8("\u066b"));
    EXPECT_TRUE(std::holds_alternative<cli::Help>(parse({"--batch", "-h"})));
    EXPECT_EQ(std::get<cli::UsageError>(parse({"--separator", "e", "--batch"})).reason,
              "the separator must not be the exponent letter");
}

}  // namespace
}  // namespace funkce::testing
