// SPDX-License-Identifier: MIT
// A program run with its standard streams on pipes, so that a test or a
// benchmark can feed it and read its answers with a bounded wait.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funkce::testing {

struct Outcome {
    int exitStatus;  // -1 when a signal ended the program
    std::string out;
    std::string err;
};

// Where the program's standard output goes: a pipe the test reads, /dev/null,
// or a pipe whose reading end is closed before the program starts, so that
// its very first write finds no reader, or a pipe the test reads that is
// already full of '#' when the program starts, so that its first write must
// wait for the test to read.
enum class StandardOutput { kPipe, kDiscarded, kClosedPipe, kFullPipe };

// Whether the program's input and output pipes are left non-blocking, as some
// parent processes leave them.
enum class Blocking { kBlocking, kNonBlocking };

class ChildProcess {
public:
    // The program runs in the caller's environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 StandardOutput output = StandardOutput::kPipe, Blocking blocking = Blocking::kBlocking);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();  // kills the program if it still runs

    // Writes all of `data` to the program's standard input.
    void Write(std::string_view data);

    // The next line of standard output without its newline, or nothing if
    // none is complete within `timeout`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);

    // A memory figure of the running program in KiB, as /proc tells it:
    // "VmHWM" its highest resident set size so far, "VmRSS" the present one;
    // nothing when the system does not tell. Unlike the peak that wait4
    // reports, these count none of the starting process's memory, which the
    // program shares until it executes.
    std::optional<long> MemoryKiB(std::string_view field) const;

    // Writes `input`, closes standard input, reads both outputs to their end
    // and waits for the exit; throws when that takes longer than `timeout`.
    Outcome Finish(std::string_view input, std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string outBuffer_, errBuffer_;
};

inline constexpr std::chrono::seconds kGenerousTimeout{60};

// In a forked child: every signal unblocked and SIGINT, SIGTERM and SIGHUP
// at their default action, as a shell leaves them, whatever the test's.
void ResetStopSignals();

}  // namespace funkce::testing
