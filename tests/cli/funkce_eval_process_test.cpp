// SPDX-License-Identifier: MIT
// What only a separate funkce-eval process shows: its exit status, answers
// that come out while it waits for input, and a reader that goes away. The
// separator is given, so the caller's locale does not matter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"

namespace funkce::testing {
namespace {

Outcome RunFunkceEval(const std::vector<std::string>& arguments, std::string_view input = {}) {
    return ChildProcess(FUNKCE_EVAL_PATH, arguments).Finish(input, kGenerousTimeout);
}

TEST(FunkceEvalProcess, ExitsWithTheStatusOfItsOutcome) {
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        int exitStatus;
        std::string out;
    };
    const Case cases[] = {
        {{"sqrt", "16"}, "", 0, "4\n"},
        {{"ln", "0"}, "", 1, ""},
        {{"--separator", "5", "sqrt", "2"}, "", 2, ""},
        {{"--batch", "--separator=."}, "1\t2\r\n", 0, "ok\t1.4142135623731\n"},
        {{"--batch", "--separator=."},
         "1\t2\n2\t0\n",
         1,
         "ok\t1.4142135623731\nEZeroDivide\tFloating point division by zero\n"},
        {{"--batch"}, "x\n", 2, "error\tno tab after the index\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Outcome outcome = RunFunkceEval(c.arguments, c.input);
        EXPECT_EQ(outcome.exitStatus, c.exitStatus);
        EXPECT_EQ(outcome.out, c.out);
    }
}

// A script may send one line and wait for its answer before sending the next:
// each answer must come out while the program waits for more input.
TEST(FunkceEvalProcess, AnswersEachBatchLineBeforeWaitingForTheNext) {
    const std::pair<std::string, std::string> exchanges[] = {
        {"1\t16\n", "ok\t4"},
        {"1\t4\r\n", "ok\t2"},
        {"2\t0\n", "EZeroDivide\tFloating point division by zero"},
        {"x\n", "error\tno tab after the index"},
        {"0\t1,5\n", "ok\t2,25"},
    };
    ChildProcess batch(FUNKCE_EVAL_PATH, {"--batch", "--separator", ","});
    for (const auto& [line, answer] : exchanges) {
        SCOPED_TRACE(line);
        batch.Write(line);
        std::optional<std::string> got = batch.ReadLine(std::chrono::seconds(20));
        ASSERT_TRUE(got.has_value()) << "no answer while the program waits for input";
        EXPECT_EQ(*got, answer);
    }
    const Outcome rest = batch.Finish("", kGenerousTimeout);
    EXPECT_EQ(rest.out, "");
    EXPECT_EQ(rest.exitStatus, 2);
}

TEST(FunkceEvalProcess, ReportsAnOutputThatWasClosed) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"sqrt", "2"}, {"--batch"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        ChildProcess program(FUNKCE_EVAL_PATH, arguments);
        program.CloseOutput();
        const Outcome outcome = program.Finish("1\t2\n", kGenerousTimeout);
        EXPECT_EQ(outcome.exitStatus, 3);
        EXPECT_EQ(outcome.err, "funkce-eval: cannot write the output: Broken pipe\n");
    }
}

}  // namespace
}  // namespace funkce::testing
