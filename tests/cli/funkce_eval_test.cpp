// SPDX-License-Identifier: MIT
// funkce-eval run in process through the entry point main uses; the few
// things only a separate process shows are in funkce_eval_process_test.cpp.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "escaped_text.h"
#include "funkce_version.h"
#include "in_process.h"
#include "locale_variables.h"
#include "text_difference.h"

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
    struct Case {
        Arguments arguments;
        std::string reason;
    };
    const Case cases[] = {
        {{}, "expected FUNCTION and TEXT"},
        {{"cube", "2"}, "unknown function cube"},
        {{"3", "2"}, "unknown function 3"},
        {{"sqrt"}, "expected FUNCTION and TEXT"},
        {{"sqrt", "1", "2"}, "expected FUNCTION and TEXT"},
        {{"-4"}, "unknown option -4"},
        {{"--frobnicate", "sqrt", "4"}, "unknown option --frobnicate"},
        {{"--separator"}, "--separator needs a value"},
        {{"--separator", "ab", "sqrt", "4"}, "the separator must be exactly one character"},
        {{"--separator", "", "sqrt", "4"}, "the separator must be exactly one character"},
        {{"--separator=", "sqrt", "4"}, "the separator must be exactly one character"},
        {{"--separator", "\xff", "sqrt", "4"}, "the separator must be exactly one character"},
        {{"--batch", "sqrt"}, "--batch takes no FUNCTION or TEXT"},
        {{"--json", "sqrt", "4"}, "--json goes with --batch or --explain"},
        {{"--json"}, "--json goes with --batch or --explain"},
        {{"--batch", "--explain"}, "--explain goes with --batch only together with --json"},
        {{"--explain", "--batch"}, "--explain goes with --batch only together with --json"},
        {{"--batch", "--json", "--explain", "sqrt"}, "--batch takes no FUNCTION or TEXT"},
        {{"--explain", "sqrt"}, "expected FUNCTION and TEXT"},
        {{"--explain", "--help"}, "--help takes no other argument"},
        {{"--json", "--version"}, "--version takes no other argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Streams streams = RunInProcess(c.arguments);
        EXPECT_EQ(streams.exitStatus, 2);
        EXPECT_EQ(streams.out, "");
        EXPECT_EQ(streams.err,
                  "funkce-eval: " + c.reason + "\n" + cli::kSynopsis + "Run funkce-eval --help for more.\n");
    }
}

// A separator that could be read as part of a number, or that would break
// or hide in the output's lines, is refused with the reason, in both modes.
TEST_F(FunkceEval, RefusesASeparatorThatClashesWithNumbersOrLines) {
    struct Case {
        std::string separator;
        std::string reason;
    };
    const std::string kNone = "the separator is not a decimal separator of any locale";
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
        {"O", "the separator must not be a letter"},
        {"\u00a0", "the separator must not be white space"},  // no-break space
        {"\u202f", "the separator must not be white space"},  // narrow no-break space
        {"\u3000", "the separator must not be white space"},
        // Everything else no locale writes, with one reason: what would
        // break or hide in the lines, and what reads as something else.
        {"\t", kNone},
        {"\n", kNone},
        {"\r", kNone},
        {"\x1b", kNone},
        {"\x7f", kNone},
        {"\u009b", kNone},
        {"\u00b9", kNone},
        {"\u034f", kNone},
        {"\\", kNone},
        {"\u200b", kNone},
        {"\u202e", kNone},
        {"\u2066", kNone},
        {"\ufeff", kNone},
        {"\u00ad", kNone},                                                // soft hyphen
        {"\u23e8", kNone},                                                // the decimal exponent symbol
        {"\u2500", kNone},                                                // box drawing, a dash
        {"\u2212", kNone},                                                // minus sign
        {"\xe0\x80\xae", "the separator must be exactly one character"},  // a point, overlong
    };
    for (const auto& c : cases) {
        for (const Arguments& arguments :
             {Arguments{"--separator", c.separator, "sqrt", "2"}, Arguments{"--batch", "--separator=" + c.separator}}) {
            SCOPED_TRACE(::testing::PrintToString(arguments));
            const Streams streams = RunInProcess(arguments, "1\t2\n");
            EXPECT_EQ(streams.exitStatus, 2);
            EXPECT_EQ(streams.out, "");
            EXPECT_EQ(streams.err,
                      "funkce-eval: " + c.reason + "\n" + cli::kSynopsis + "Run funkce-eval --help for more.\n");
        }
    }
}

TEST_F(FunkceEval, PrintsTheHelpAndTheVersionAlone) {
    for (const Arguments& arguments : {Arguments{"--help"}, Arguments{"-h"}}) {
        const Streams streams = RunInProcess(arguments);
        EXPECT_EQ(streams.exitStatus, 0);
        EXPECT_EQ(streams.out, std::string(cli::kSynopsis) + cli::kHelp);
        EXPECT_EQ(streams.err, "");
    }
    const Streams version = RunInProcess({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "funkce-eval " FUNKCE_VERSION "\n");
    EXPECT_EQ(version.err, "");
    // With anything else they are a usage error, not a silent success.
    for (const Arguments& arguments :
         {Arguments{"--help", "x"}, Arguments{"--version", "extra"}, Arguments{"--batch", "--version"},
          Arguments{"--separator", ",", "--help"}, Arguments{"-h", "--batch"}, Arguments{"--version", "--version"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const Streams streams = RunInProcess(arguments);
        EXPECT_EQ(streams.exitStatus, 2);
        EXPECT_EQ(streams.out, "");
        EXPECT_EQ(
            streams.err,
            "funkce-eval: " +
                std::string(arguments[0] == "--batch" || arguments[0] == "--separator" ? arguments[arguments.size() - 1]
                                                                                       : arguments[0]) +
                " takes no other argument\n" + cli::kSynopsis + "Run funkce-eval --help for more.\n");
    }
}

// Each option of the manual page is in --help in the same words: the man
// page's tagged paragraphs under OPTIONS, as troff shows them.
TEST_F(FunkceEval, HelpListsEveryOptionOfTheManualPage) {
    std::ifstream page(FUNKCE_EVAL_MAN_PAGE);
    ASSERT_TRUE(page) << FUNKCE_EVAL_MAN_PAGE;
    std::vector<std::string> options;
    std::string line;
    bool inOptions = false, tagNext = false;
    while (std::getline(page, line)) {
        if (line.starts_with(".SH")) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        if (line == ".TP") {
            tagNext = true;
            continue;
        }
        if (!tagNext) continue;
        tagNext = false;
        // ".B x", ".BR a b", ".BI a \" b\"": the arguments joined, quotes,
        // font changes and escaped hyphens undone.
        std::string shown;
        bool quoted = false;
        for (std::size_t i = line.find(' ') + 1; i < line.size(); ++i) {
            if (line[i] == '"') {
                quoted = !quoted;
            } else if (line[i] == ' ' && !quoted) {
            } else if (line.compare(i, 2, "\\-") == 0) {
                shown += '-';
                ++i;
            } else if (line.compare(i, 2, "\\f") == 0) {
                i += 2;
            } else {
                shown += line[i];
            }
        }
        options.push_back(shown);
    }
    EXPECT_EQ(options, (std::vector<std::string>{"--separator C, --separator=C", "--batch", "--explain", "--json",
                                                 "--help, -h", "--version"}));
    const std::string help = RunInProcess({"--help"}).out;
    for (const std::string& option : options) {
        const bool listed = help.find("\n  " + option + " ") != std::string::npos ||
                            help.find("\n  " + option + "\n") != std::string::npos;
        EXPECT_TRUE(listed) << option;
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
        "1\t16\r"    // a CR without LF is not a line ending
        "0\t1E8\\";  // a last line without a newline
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
        "EConvertError\t'1\\x092' is not a valid floating point value\n"
        "EConvertError\t'\\x0916' is not a valid floating point value\n"
        "EConvertError\t'' is not a valid floating point value\n"
        "EInvalidOp\tInvalid floating point operation\n"
        "EOverflow\tFloating point overflow\n"
        "EZeroDivide\tFloating point division by zero\n"
        "ok\t4\n"
        "EConvertError\t'16\\x0d' is not a valid floating point value\n"
        "error\tno tab after the index\n"
        "EConvertError\t'16\\x0d0\\x091E8\\\\' is not a valid floating point value\n";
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

// Files from other systems: a byte-order mark at the very start is skipped,
// and a last line ending in a lone CR is read as if it ended in CR LF.
TEST_F(FunkceEval, BatchReadsFilesFromOtherSystems) {
    struct Case {
        std::string input;
        std::string out;
    };
    const std::string bom = "\xef\xbb\xbf";
    const Case cases[] = {
        {bom + "1\t4\n", "ok\t2\n"},
        {bom + "1\t4", "ok\t2\n"},
        {bom, ""},
        {bom + "\n", "error\tno tab after the index\n"},
        {bom + bom + "1\t4\n", "error\tthe index must be 0, 1 or 2\n"},              // only one is skipped
        {"1\t4\n" + bom + "1\t4\n", "ok\t2\nerror\tthe index must be 0, 1 or 2\n"},  // only at the start
        {bom.substr(0, 2) + "1\t4\n", "error\tthe index must be 0, 1 or 2\n"},
        {"1\t4\r", "ok\t2\n"},
        {"1\t4\r\r", "EConvertError\t'4\\x0d' is not a valid floating point value\n"},
        {"1\t9\n1\t4\r", "ok\t3\nok\t2\n"},
        {"\r", "error\tno tab after the index\n"},
        {bom + "1\t4\r", "ok\t2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        EXPECT_EQ(RunInProcess({"--batch"}, c.input).out, c.out);
    }
}

// A failure to read after some lines: their answers are out, then the
// failure is told and the status is 3. A pseudo-terminal whose other side
// has closed gives its data, then an input/output error.
TEST_F(FunkceEval, BatchReportsAFailureToRead) {
    int master, slave;
    termios raw{};
    cfmakeraw(&raw);
    ASSERT_EQ(openpty(&master, &slave, nullptr, &raw, nullptr), 0);
    const std::string lines = "1\t4\n2\t0\n";
    ASSERT_EQ(write(slave, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    close(slave);
    const Streams streams = RunOnInput({"--batch"}, master);
    close(master);
    EXPECT_EQ(streams.out, "ok\t2\nEZeroDivide\tFloating point division by zero\n");
    EXPECT_EQ(streams.err, "funkce-eval: cannot read the input: Input/output error\n");
    EXPECT_EQ(streams.exitStatus, 3);
    // A descriptor that cannot be read at all: one open for writing only.
    const int writeOnly = open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writeOnly, 0);
    const Streams unreadable = RunOnInput({"--batch"}, writeOnly);
    close(writeOnly);
    EXPECT_EQ(unreadable.out, "");
    EXPECT_EQ(unreadable.err, "funkce-eval: cannot read the input: Bad file descriptor\n");
    EXPECT_EQ(unreadable.exitStatus, 3);
}

TEST_F(FunkceEval, BatchTakesLinesLongerThanItsBlocks) {
    const std::string overflowing = "1" + std::string(999'999, '0');  // beyond the extended range
    const std::string sixteen = std::string(299'998, '0') + "16";
    // Echoed in pieces: characters of every length and escapes across the
    // ends of the pieces, at every offset.
    std::string mixed;
    const std::string units[] = {"a", "\u00e9", "\u4e2d", "\U0001F600", "\x1b", "\u2028", "\x80", "\\", "\xe4\xb8"};
    for (std::size_t i = 0; mixed.size() < 400'000; ++i) mixed += units[i % std::size(units)];
    const Streams streams = RunInProcess({"--batch"}, "0\t" + overflowing + "\n1\t" + sixteen + "\r\n2\t1\n0\t" +
                                                          mixed + "\n0\t" + mixed.substr(1) + "\n");
    EXPECT_EQ(streams.exitStatus, 1);
    EXPECT_TRUE(SameText(streams.out, "EConvertError\t'" + overflowing +
                                          "' is not a valid floating point value\n"
                                          "ok\t4\n"
                                          "ok\t0\n"
                                          "EConvertError\t'" +
                                          EscapedText(mixed) +
                                          "' is not a valid floating point value\n"
                                          "EConvertError\t'" +
                                          EscapedText(mixed.substr(1)) + "' is not a valid floating point value\n"));
}

// On a terminal, no text of the user's may steer it: control characters,
// DEL, C1 controls, bidirectional controls, line separators and bytes that
// are not UTF-8 come out escaped, and a backslash doubled so that an escape
// and the same letters typed are told apart. The program's own tab and
// newlines stay.
TEST_F(FunkceEval, ShowsTheUsersTextEscapedOnATerminal) {
    const std::string usage = std::string(cli::kSynopsis) + "Run funkce-eval --help for more.\n";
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
         {"sqrt", "\u202e4 ko\u2066\u2069\u200f\u2028\u2029"},
         "",
         "'\\u202e4 ko\\u2066\\u2069\\u200f\\u2028\\u2029' is not a valid floating point value.\n"},
        {OnTerminal::kError,
         {"sqrt",
          "\xc2\x9b"
          "2J\x9b"
          "2J\xff"},
         "",
         "'\\u009b2J\\x9b2J\\xff' is not a valid floating point value.\n"},
        {OnTerminal::kError, {"sqrt", "a\\x1b"}, "", "'a\\\\x1b' is not a valid floating point value.\n"},
        // Characters that show nothing or look like others: format
        // characters, spaces other than U+0020, private use, unassigned.
        {OnTerminal::kError, {"sqrt", "1\u200b2"}, "", "'1\\u200b2' is not a valid floating point value.\n"},
        {OnTerminal::kError,
         {"sqrt", "\u00a04\u3000\U000e0034\U000f0000\u0378"},
         "",
         "'\\u00a04\\u3000\\U000e0034\\U000f0000\\u0378' is not a valid floating point value.\n"},
        {OnTerminal::kError, {"sqrt", "a\x1b"}, "", "'a\\x1b' is not a valid floating point value.\n"},
        {OnTerminal::kError,
         {"sqrt", "\u010dty\u0159i \u00b7 \U0001F600"},
         "",  // printable stays as it is
         "'\u010dty\u0159i \u00b7 \U0001F600' is not a valid floating point value.\n"},
        {OnTerminal::kError,
         {"cube\x1b]0;owned\x07", "2"},
         "",
         "funkce-eval: unknown function cube\\x1b]0;owned\\x07\n" + usage},
        {OnTerminal::kOutput,
         {"--batch"},
         "0\t\x1b[1Aok\t4\n1\t16\n2\t\u202e1\n0\t1\ufeff\U000e0031\n",
         "EConvertError\t'\\x1b[1Aok\\x094' is not a valid floating point value\n"
         "ok\t4\n"
         "EConvertError\t'\\u202e1' is not a valid floating point value\n"
         "EConvertError\t'1\\ufeff\\U000e0031' is not a valid floating point value\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments) + " " + ::testing::PrintToString(c.input));
        const Streams streams = RunOnTerminal(c.which, c.arguments, c.input);
        EXPECT_EQ(c.which == OnTerminal::kOutput ? streams.out : streams.err, c.shown);
        EXPECT_EQ(c.which == OnTerminal::kOutput ? streams.err : streams.out, "");
        EXPECT_NE(streams.exitStatus, 0);
    }
}

// The columns a row of printable ASCII takes on a terminal, tabs at every 8.
std::size_t AsciiColumns(std::string_view row) {
    std::size_t column = 0;
    for (const char c : row) column += c == '\t' ? 8 - column % 8 : 1;
    return column;
}

// On a terminal each batch answer is one row: a text that would wrap is
// shortened in its middle, so that no row can begin with text of the user's
// made to look like an answer. An answer that fits stays whole, up to the
// last column but one.
TEST_F(FunkceEval, KeepsEachBatchAnswerToOneTerminalRow) {
    // The row takes 16 + 1 + 37 columns besides the text, and one more is
    // kept free: 25 columns are left for the text on 80, 77 on 132. The
    // note takes 22 and the digits of the text's length, or 21 without them;
    // the rest goes to the head and the tail.
    const std::string after = "' is not a valid floating point value";
    struct Case {
        unsigned short columns;
        std::string text;
        std::string shown;  // the text as the answer's row shows it
    };
    const std::string forged = std::string(63, ' ') + "ok      9" + std::string(71, ' ');
    const Case cases[] = {
        {80, std::string(25, 'x'), std::string(25, 'x')},
        {80, std::string(26, 'x'), "[25 characters left out]x"},
        {80, forged, "[143 characters left out]"},
        // Where the count does not fit, the note goes without it.
        {80, std::string(1000, 'x'), "xx[characters left out]xx"},
        {80, std::string(100'000, 'x'), "xx[characters left out]xx"},
        {132, std::string(77, 'x'), std::string(77, 'x')},
        {132, std::string(78, 'x'), std::string(26, 'x') + "[25 characters left out]" + std::string(27, 'x')},
        {132, forged, std::string(26, ' ') + "[91 characters left out]" + std::string(26, ' ')},
        // An escape is one character, kept or left out whole.
        {132, std::string(22, 'a') + "\x01" + std::string(70, 'b'),
         std::string(22, 'a') + "\\x01[43 characters left out]" + std::string(27, 'b')},
        {132, std::string(25, 'a') + "\x01" + std::string(70, 'b'),
         std::string(25, 'a') + "[44 characters left out]" + std::string(27, 'b')},
        // A wide character counts two columns.
        {80, std::string(12 * 3, '\0'), ""},
        {80, std::string(13 * 3, '\0'), "[13 characters left out]"},
        // A terminal that gives no width is taken as 80 columns wide.
        {0, std::string(25, 'x'), std::string(25, 'x')},
        {0, std::string(26, 'x'), "[25 characters left out]x"},
    };
    for (Case c : cases) {
        if (!c.text.empty() && c.text[0] == '\0') {
            std::string wide;
            for (std::size_t i = 0; i < c.text.size() / 3; ++i) wide += "\u4e00";
            c.text = wide;
            if (c.shown.empty()) c.shown = wide;
        }
        SCOPED_TRACE(::testing::PrintToString(c.columns) + " " + ::testing::PrintToString(c.text));
        const Streams streams =
            RunOnTerminal(OnTerminal::kOutput, {"--batch"}, "1\t" + c.text + "\n1\t81\n", c.columns);
        const std::string row = "EConvertError\t'" + c.shown + after;
        EXPECT_EQ(streams.out, row + "\nok\t9\n");
        if (c.shown.find('\xe4') == std::string::npos) {
            EXPECT_LT(AsciiColumns(row), c.columns == 0 ? 80u : c.columns);
        }
    }
}

// FUNCTION selects from the same table as the window's index and the batch's
// INDEX: by name or by the digit of its index, and nothing else.
// The steps for a person, a step a line; an error's step instead of the
// double; the user's text escaped, so that every step stays one line.
TEST_F(FunkceEval, ExplainsEachStepOnALineOfItsOwn) {
    ExpectOutcomes({
        {{"--explain", "sqrt", "29419"},
         0,
         "function     sqrt (1)\n"
         "text         \"29419\"\n"
         "reading      no sign, digits \"29419\", no separator; read to the end\n"
         "digits       400DE5D6000000000000 = 2.94190000000000000000e+04, times 10^0\n"
         "value read   400DE5D6000000000000 = 2.94190000000000000000e+04\n"
         "sqrt         4006AB8509A0EE598C00 = 1.71519678171339862160e+02\n"
         "conditions   reading: none; sqrt: inexact; narrowing: inexact\n"
         "double       406570A1341DCB32 = 1.7151967817133987637134850956499576568603515625e+02\n"
         "18 digits    1.71519678171339876e+02\n"
         "shown        171.51967817134\n"
         "not nearest  the exact answer's nearest double is 406570A1341DCB31 = "
         "1.71519678171339847949639079160988330841064453125e+02\n",
         ""},
        {{"--explain", "--separator", ",", "square", "-0,5e\x1b"},
         1,
         "function     square (0)\n"
         "text         \"-0,5e\\x1b\"\n"
         "reading      sign -, digits \"0\", separator \",\" at byte 2, digits \"5\", exponent \"e\" = 0; "
         "stopped at byte 5, \"\\x1b\": not part of a number there\n"
         "error        in the reading: EConvertError: '-0,5e\\x1b' is not a valid floating point value.\n",
         ""},
        {{"--explain", "square", "1e200"},
         1,
         "function     square (0)\n"
         "text         \"1e200\"\n"
         "reading      no sign, digits \"1\", no separator, exponent \"e200\" = 200; read to the end\n"
         "digits       3FFF8000000000000000 = 1.00000000000000000000e+00, times 10^200\n"
         "value read   4297A738C6BEBB12D16D = 1.00000000000000000002e+200\n"
         "square       452FDA763FC8CB9FF9E6 = 1.00000000000000000003e+400\n"
         "conditions   reading: inexact; square: inexact; narrowing: overflow, inexact\n"
         "double       7FF0000000000000 = inf\n"
         "error        in the narrowing: EOverflow: Floating point overflow.\n",
         ""},
    });
}

// JSON Lines for the batch: one object a line, in order, numbered; the exit
// status as without --json.
TEST_F(FunkceEval, BatchAnswersInJsonLines) {
    const std::string input = "1\t16\r\n2\t0\nx\n0\t\"\\\x01\xff\n";
    const Streams streams = RunInProcess({"--batch", "--json"}, input);
    EXPECT_EQ(streams.exitStatus, RunInProcess({"--batch"}, input).exitStatus);
    EXPECT_EQ(streams.exitStatus, 2);
    EXPECT_TRUE(SameText(
        streams.out,
        "{\"line\":1,\"function\":\"sqrt\",\"index\":1,\"text\":\"16\",\"text_is_utf8\":true,\"result\":\"4\"}\n"
        "{\"line\":2,\"function\":\"ln\",\"index\":2,\"text\":\"0\",\"text_is_utf8\":true,"
        "\"error\":\"EZeroDivide\",\"message\":\"Floating point division by zero\"}\n"
        "{\"line\":3,\"input\":\"x\",\"input_is_utf8\":true,\"malformed\":\"no tab after the index\"}\n"
        "{\"line\":4,\"function\":\"square\",\"index\":0,\"text\":\"\\\"\\\\\\u0001\\udcff\","
        "\"text_is_utf8\":false,\"error\":\"EConvertError\","
        "\"message\":\"'\\\"\\\\\\u0001\\udcff' is not a valid floating point value\"}\n"));
    EXPECT_EQ(streams.err, "");
}

TEST(CommandLine, NamesEachFunctionByNameOrIndex) {
    const struct {
        const char* name;
        std::optional<Operation> operation;
    } cases[] = {
        {"square", Operation::kSquare}, {"0", Operation::kSquare}, {"sqrt", Operation::kSquareRoot},
        {"1", Operation::kSquareRoot},  {"ln", Operation::kLn},    {"2", Operation::kLn},
        {"Sqrt", std::nullopt},         {"3", std::nullopt},       {"/", std::nullopt},
        {"01", std::nullopt},           {"", std::nullopt},        {"sqrt ", std::nullopt},
    };
    for (const auto& c : cases) {
        const cli::Invocation invocation = cli::ParseCommandLine(std::vector<const char*>{c.name, "4"});
        const auto* single = std::get_if<cli::SingleEvaluation>(&invocation);
        EXPECT_EQ(single ? std::optional(single->choice->operation) : std::nullopt, c.operation)
            << '"' << c.name << '"';
    }
}

TEST(CommandLine, ReadsTheOptionsUpToTheFunction) {
    const auto parse = [](std::vector<const char*> arguments) { return cli::ParseCommandLine(arguments); };
    const auto single = std::get<cli::SingleEvaluation>(parse({"--separator=,", "sqrt", "-2"}));
    EXPECT_EQ(single.choice->operation, Operation::kSquareRoot);
    EXPECT_EQ(single.text, "-2");
    EXPECT_EQ(single.separator, DecimalSeparator::Comma());
    EXPECT_FALSE(std::get<cli::SingleEvaluation>(parse({"ln", "1"})).separator.has_value());
    EXPECT_EQ(std::get<cli::Batch>(parse({"--separator", "\u066b", "--batch"})).separator,
              DecimalSeparator::FromUtf8("\u066b"));
    EXPECT_TRUE(std::holds_alternative<cli::Help>(parse({"-h"})));
    EXPECT_EQ(std::get<cli::UsageError>(parse({"--separator", "e", "--batch"})).reason,
              "the separator must not be the exponent letter");
}

}  // namespace
}  // namespace funkce::testing
