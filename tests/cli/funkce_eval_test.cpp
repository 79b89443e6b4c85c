#include <locale.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "funkce_version.h"

namespace funkce::testing {
namespace {

using Arguments = std::vector<std::string>;

struct SingleCase {
    Arguments arguments;
    int exitStatus;
    std::string out;
    std::string err;
};

TEST(FunkceEval, EvaluatesOneTextAndReportsErrorsWithTheBoxText) {
    const SingleCase cases[] = {
        {{"sqrt", "16"}, 0, "4\n", ""},
        {{"0", "-3"}, 0, "9\n", ""},  // a TEXT that looks like an option
        {{"--separator", ",", "ln", "0,5"}, 0, "-0,693147180559945\n", ""},
        {{"--separator=,", "square", "1234567,89"}, 0, "1524157875019,05\n", ""},
        {{"--", "square", "1E8"}, 0, "1E16\n", ""},
        {{"--separator", "\u00b7", "square", "1\u00b75"}, 0, "2\u00b725\n", ""},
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        Outcome outcome = RunFunkceEval(c.arguments);
        EXPECT_EQ(outcome.exitStatus, c.exitStatus);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST(FunkceEval, RejectsAMalformedCommandWithTheUsage) {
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
        {"--batch", "sqrt"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        Outcome outcome = RunFunkceEval(arguments);
        EXPECT_EQ(outcome.exitStatus, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.err.starts_with("funkce-eval: ")) << outcome.err;
        EXPECT_NE(outcome.err.find("Usage: funkce-eval"), std::string::npos) << outcome.err;
    }
}

TEST(FunkceEval, PrintsTheHelpOnStandardOutput) {
    for (const Arguments& arguments : {Arguments{"--help"}, Arguments{"--separator", ",", "--help"}}) {
        Outcome outcome = RunFunkceEval(arguments);
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_TRUE(outcome.out.starts_with("Usage: funkce-eval")) << outcome.out;
        EXPECT_NE(outcome.out.find("--batch"), std::string::npos);
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(FunkceEval, PrintsTheProjectVersion) {
    for (const Arguments& arguments : {Arguments{"--version"}, Arguments{"--batch", "--version"}}) {
        Outcome outcome = RunFunkceEval(arguments);
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(outcome.out, "funkce-eval " FUNKCE_VERSION "\n");
        EXPECT_EQ(outcome.err, "");
    }
}

class FunkceEvalLocale : public ::testing::Test {
protected:
    void SetUp() override {
        locale_t czech = newlocale(LC_ALL_MASK, "cs_CZ.UTF-8", nullptr);
        if (czech == nullptr) GTEST_SKIP() << "the locale cs_CZ.UTF-8 is not installed (./dev setup makes it)";
        freelocale(czech);
    }
};

TEST_F(FunkceEvalLocale, TakesTheSeparatorFromTheLocaleUnlessGivenOne) {
    struct Case {
        LocaleEnvironment locale;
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
        Outcome outcome = ChildProcess(c.arguments, c.locale).Finish(c.input, kGenerousTimeout);
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(FunkceEvalBatch, AnswersEveryLineAndGoesOnAfterAMalformedOne) {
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
        "1\t  16  \n"
        "0\t1\t2\n"        // the text is everything after the first tab
        "1\t\t16\n"
        "1\t\n"
        "2\t-1\n"
        "0\t1E400\n"
        "2\t0\n"
        "1\t16\r\n"        // only the newline is removed
        "0\t1E8";          // a last line without a newline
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
        "ok\t4\n"
        "EConvertError\t'1\t2' is not a valid floating point value\n"
        "EConvertError\t'\t16' is not a valid floating point value\n"
        "EConvertError\t'' is not a valid floating point value\n"
        "EInvalidOp\tInvalid floating point operation\n"
        "EOverflow\tFloating point overflow\n"
        "EZeroDivide\tFloating point division by zero\n"
        "EConvertError\t'16\r' is not a valid floating point value\n"
        "ok\t1E16\n";
    Outcome outcome = RunFunkceEval({"--batch", "--separator", ","}, input);
    EXPECT_EQ(outcome.out, expected);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.exitStatus, 2);
}

TEST(FunkceEvalBatch, ExitsWithZeroWhenNoLineIsMalformed) {
    for (std::string_view input : {"", "1\t16\n2\t0\n", "0\tx"}) {
        SCOPED_TRACE(::testing::PrintToString(input));
        EXPECT_EQ(RunFunkceEval({"--separator", ",", "--batch"}, input).exitStatus, 0);
    }
}

TEST(FunkceEvalBatch, TakesLinesOfAHundredThousandDigits) {
    const std::string overflowing = "1" + std::string(99'999, '0');  // beyond the extended range
    const std::string sixteen = std::string(99'998, '0') + "16";
    Outcome outcome = RunFunkceEval({"--batch"}, "0\t" + overflowing + "\n1\t" + sixteen + "\n2\t1\n");
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.out, "EConvertError\t'" + overflowing + "' is not a valid floating point value\n"
                           "ok\t4\n"
                           "ok\t0\n");
}

// A script may send one line and wait for its answer before sending the next:
// each answer must come out while the program waits for more input.
TEST(FunkceEvalBatch, AnswersEachLineBeforeWaitingForTheNext) {
    const std::pair<std::string, std::string> exchanges[] = {
        {"1\t16\n", "ok\t4"},
        {"1\t4\n", "ok\t2"},
        {"2\t0\n", "EZeroDivide\tFloating point division by zero"},
        {"x\n", "error\tno tab after the index"},
        {"0\t1,5\n", "ok\t2,25"},
    };
    ChildProcess batch({"--batch", "--separator", ","}, {{"LC_ALL", "C"}});
    for (const auto& [line, answer] : exchanges) {
        SCOPED_TRACE(line);
        batch.Write(line);
        std::optional<std::string> got = batch.ReadLine(std::chrono::seconds(20));
        ASSERT_TRUE(got.has_value()) << "no answer while the program waits for input";
        EXPECT_EQ(*got, answer);
    }
    Outcome rest = batch.Finish("", kGenerousTimeout);
    EXPECT_EQ(rest.out, "");
    EXPECT_EQ(rest.exitStatus, 2);
}

}  // namespace
}  // namespace funkce::testing
