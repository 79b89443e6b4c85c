// SPDX-License-Identifier: MIT
// What only a separate funkce-eval process shows: its exit status, answers
// that come out while it waits for input, and a reader that goes away. The
// separator is given, so the caller's locale does not matter.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "child_process.h"
#include "text_difference.h"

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
        // Closed before the program starts: closed after, the reader could
        // come too late to miss a short answer.
        ChildProcess program(FUNKCE_EVAL_PATH, arguments, StandardOutput::kClosedPipe);
        const Outcome outcome = program.Finish("1\t2\n", kGenerousTimeout);
        EXPECT_EQ(outcome.exitStatus, 3);
        EXPECT_EQ(outcome.err, "funkce-eval: cannot write the output: Broken pipe\n");
    }
}

// Input and output left non-blocking, the output full when the program
// starts: each answer waits until the reader takes what is there, then comes
// out whole.
TEST(FunkceEvalProcess, WaitsForAnOutputThatIsNotReady) {
    struct Case {
        std::vector<std::string> arguments;
        std::string input, out;
    };
    std::string lines, answers;
    for (int line = 0; line < 100'000; ++line) {
        lines += line % 2 == 0 ? "1\t2\n" : "0\tx\n";
        answers += line % 2 == 0 ? "ok\t1.4142135623731\n" : "EConvertError\t'x' is not a valid floating point value\n";
    }
    const Case cases[] = {
        {{"--separator", ".", "sqrt", "2"}, "", "1.4142135623731\n"},
        {{"--batch", "--separator", "."}, lines, answers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        ChildProcess program(FUNKCE_EVAL_PATH, c.arguments, StandardOutput::kFullPipe, Blocking::kNonBlocking);
        const Outcome outcome = program.Finish(c.input, kGenerousTimeout);
        const std::size_t filler = outcome.out.find_first_not_of('#');
        ASSERT_NE(filler, std::string::npos) << outcome.err;
        EXPECT_TRUE(SameText(std::string_view(outcome.out).substr(filler), c.out));
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.exitStatus, c.input.empty() ? 0 : 1);
    }
}

// A file in memory that a child process can have as a standard stream.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view contents = {}) : fd_(memfd_create("funkce-eval-test", 0)) {
        if (fd_ < 0 || write(fd_, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size())) {
            throw std::runtime_error("cannot fill a memory file");
        }
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { close(fd_); }
    int fd() const { return fd_; }
    std::string Contents() const {
        std::string contents(static_cast<std::size_t>(lseek(fd_, 0, SEEK_END)), '\0');
        if (pread(fd_, contents.data(), contents.size(), 0) != static_cast<ssize_t>(contents.size())) {
            throw std::runtime_error("cannot read a memory file");
        }
        return contents;
    }

private:
    int fd_;
};

// funkce-eval --batch on `input`, its output into `output`; stopped by
// `signal` after `delay` unless it ends first. The wait status.
int RunBatchStoppedAfter(const MemoryFile& input, const MemoryFile& output, int signal,
                         std::chrono::microseconds delay) {
    lseek(input.fd(), 0, SEEK_SET);
    const pid_t pid = fork();
    if (pid == 0) {
        ResetStopSignals();
        dup2(input.fd(), STDIN_FILENO);
        dup2(output.fd(), STDOUT_FILENO);
        execl(FUNKCE_EVAL_PATH, FUNKCE_EVAL_PATH, "--batch", "--separator", ".", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) throw std::runtime_error("cannot start funkce-eval");
    if (signal != 0) {
        std::this_thread::sleep_for(delay);
        kill(pid, signal);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// A long batch stopped by SIGINT, SIGTERM or SIGHUP at random moments: its
// output is always whole lines, each the same as in an uninterrupted run,
// and it ends by the signal that stopped it.
TEST(FunkceEvalProcess, StopsABatchByASignalAfterWholeAnswers) {
#if defined(FUNKCE_EVAL_EMULATED_X87)
    GTEST_SKIP() << "the emulator does not restore the x87 unit after a signal handler";
#endif
    const std::string kinds[] = {
        "1\t2\n", "0\t1,5\n", "2\t0\n", "1\t\x1b[2Jhostile\ttext\n", "x\n", "0\t123456789012345678\n"};
    std::string input;
    for (int line = 0; line < 400'000; ++line) input += kinds[static_cast<std::size_t>(line) % std::size(kinds)];
    const MemoryFile in(input);
    const MemoryFile whole;
    const auto start = std::chrono::steady_clock::now();
    const int wholeStatus = RunBatchStoppedAfter(in, whole, 0, {});
    const auto duration =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(WIFEXITED(wholeStatus) && WEXITSTATUS(wholeStatus) == 2);
    const std::string reference = whole.Contents();

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> moment(0, duration.count());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (int stop = 0; stop < 5; ++stop) {
            const MemoryFile out;
            const std::chrono::microseconds delay(moment(random));
            SCOPED_TRACE(std::string(strsignal(signal)) + " after " + std::to_string(delay.count()) + " us");
            const int status = RunBatchStoppedAfter(in, out, signal, delay);
            const std::string stopped = out.Contents();
            if (WIFEXITED(status)) {
                // It ended before the signal came.
                EXPECT_TRUE(SameText(stopped, reference));
                continue;
            }
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), signal);
            EXPECT_TRUE(stopped.empty() || stopped.back() == '\n') << "the output ends mid-line";
            EXPECT_TRUE(BeginningOf(stopped, reference)) << "the output differs from an uninterrupted run's";
        }
    }
}

// A stop that comes while a block of lines is being answered ends the batch
// after the answer being made, not at the block's end. The output is a pipe
// too small for the answers of one block: funkce-eval is held in its first
// write, amid the block (it reads 64 KiB at a time, 16,384 lines of 4 bytes),
// when the signal is sent.
TEST(FunkceEvalProcess, StopsWithinABlockOfLines) {
#if defined(FUNKCE_EVAL_EMULATED_X87)
    GTEST_SKIP() << "the emulator does not restore the x87 unit after a signal handler";
#endif
    constexpr std::size_t kLinesInABlock = (64 * 1024) / 4;
    std::string input;
    for (std::size_t line = 0; line < 3 * kLinesInABlock; ++line) input += "1\t4\n";
    const MemoryFile in(input);
    lseek(in.fd(), 0, SEEK_SET);
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    ASSERT_GT(fcntl(output[1], F_SETPIPE_SZ, 4096), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        ResetStopSignals();
        dup2(in.fd(), STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        execl(FUNKCE_EVAL_PATH, FUNKCE_EVAL_PATH, "--batch", "--separator", ".", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    close(output[1]);
    std::string answers;
    char chunk[4096];
    ssize_t count = read(output[0], chunk, sizeof chunk);
    ASSERT_GT(count, 0);
    // Its first write is not over: it waits for this reader amid the block.
    kill(pid, SIGTERM);
    do {
        answers.append(chunk, static_cast<std::size_t>(count));
    } while ((count = read(output[0], chunk, sizeof chunk)) > 0);
    close(output[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    const auto lines = static_cast<std::size_t>(std::count(answers.begin(), answers.end(), '\n'));
    EXPECT_LT(lines, kLinesInABlock) << "the stop waited for the block's end";
    std::string whole;
    for (std::size_t line = 0; line < lines; ++line) whole += "ok\t2\n";
    EXPECT_TRUE(SameText(answers, whole)) << "the output is not whole answers";
}

// The manual page's Python expression that undoes the escapes of `line`,
// as the page shows it.
std::string ManualPagesRecipe() {
    std::ifstream file(FUNKCE_EVAL_MAN_PAGE);
    std::stringstream contents;
    contents << file.rdbuf();
    const std::string page = contents.str();
    const std::size_t python = page.find("in Python:\n");
    const std::size_t start = page.find(".EX\n", python), end = page.find(".EE\n", start);
    if (python == std::string::npos || start == std::string::npos || end == std::string::npos) return {};
    std::string recipe = page.substr(start + 4, end - start - 4);
    for (const auto& [roff, text] : {std::pair{"\\(rs", "\\"}, {"\\(aq", "'"}, {"\\-", "-"}}) {
        for (std::size_t at = recipe.find(roff); at != std::string::npos; at = recipe.find(roff, at + 1))
            recipe.replace(at, std::strlen(roff), text);
    }
    return recipe;
}

// What common readers make of answers to texts made to break lines and
// fields: Python's splitlines() finds one record per input line, each with
// one tab, `cut -f2` one message per line, and the manual page's way of
// undoing the escapes gives back each text exactly.
TEST(FunkceEvalProcess, EachBatchAnswerIsOneRecordForEveryReader) {
    const std::vector<std::string> texts = {"x\u2028ok\t4",
                                            "a\rb",
                                            "a\u0085b",
                                            "a\x85"
                                            "b",
                                            "a\v"
                                            "b",
                                            "a\f"
                                            "b",
                                            "a\x1c\x1d\x1e"
                                            "b",
                                            "a\u2029b",
                                            "\u202e1",
                                            "a\\x0ab",
                                            "\\",
                                            "\xff",
                                            "a\x7f",
                                            std::string("a\0b", 3),
                                            "\u0085\\u0085",
                                            "",
                                            "1\t\t2",
                                            "\xc2",
                                            "b\\",
                                            "\x1b[1A",
                                            "1\u200b2",
                                            "1\ufeff\u00a0\u3000",
                                            "\U000e0031\U000e007f",
                                            "\U000f0000\U0010fffd\ue000",
                                            "\U0003ffff\ufffe\u0378",
                                            "\\U000e0031"};
    std::string input;
    for (const std::string& text : texts) input += "0\t" + text + "\n";
    const Outcome answers = RunFunkceEval({"--batch", "--separator", "."}, input);
    ASSERT_EQ(answers.exitStatus, 1);

    const std::string recipe = ManualPagesRecipe();
    ASSERT_NE(recipe, "") << "no Python recipe in " << FUNKCE_EVAL_MAN_PAGE;
    const std::string python = "import re, sys\ndef unescape(line):\n    return (" + recipe + R"()
for record in sys.stdin.buffer.read().decode('utf-8').splitlines():
    fields = record.split('\t')
    message = unescape(fields[-1].encode())
    print(len(fields), message[1:message.rindex(b"'")].hex())
)";
    std::string expected;
    for (const std::string& text : texts) {
        expected += "2 ";
        for (const char c : text) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
            expected += hex;
        }
        expected += '\n';
    }
    const Outcome read = ChildProcess("/usr/bin/python3", {"-c", python}).Finish(answers.out, kGenerousTimeout);
    EXPECT_EQ(read.err, "");
    EXPECT_EQ(read.out, expected);

    const Outcome cut = ChildProcess("/usr/bin/cut", {"-f2"}).Finish(answers.out, kGenerousTimeout);
    // One message per line, each the whole message.
    std::size_t lines = 0;
    for (std::size_t start = 0; start < cut.out.size(); start = cut.out.find('\n', start) + 1) {
        ++lines;
        const std::string message = cut.out.substr(start, cut.out.find('\n', start) - start);
        EXPECT_TRUE(message.starts_with('\'') && message.ends_with("' is not a valid floating point value")) << message;
    }
    EXPECT_EQ(lines, texts.size());
}

// A line too long for the memory the process may have: the answers before it
// are out, then the failure is told and the status is 3.
TEST(FunkceEvalProcess, ReportsALineTooLongForTheMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#elif defined(FUNKCE_EVAL_EMULATED)
    GTEST_SKIP() << "the limit would bound the emulator's own memory, not the program's";
#else
    ChildProcess batch("/bin/sh", {"-c", "ulimit -v 100000 && exec \"$0\" --batch", FUNKCE_EVAL_PATH});
    batch.Write("1\t4\n0\t");
    const std::string megabyte(1 << 20, '1');
    // The program stops reading when the line outgrows its memory: a write
    // that finds it gone ends the feeding.
    try {
        for (int i = 0; i < 400; ++i) batch.Write(megabyte);
    } catch (const std::exception&) {
    }
    const Outcome outcome = batch.Finish("", kGenerousTimeout);
    EXPECT_EQ(outcome.out, "ok\t2\n");
    EXPECT_EQ(outcome.err, "funkce-eval: a line is too long to be held in memory\n");
    EXPECT_EQ(outcome.exitStatus, 3);
#endif
}

}  // namespace
}  // namespace funkce::testing
