// A program run with its standard streams on pipes, so that a test can feed it
// and read its answers with a bounded wait.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace funkce::testing {

struct Outcome {
    int exitStatus;  // -1 when a signal ended the program
    std::string out;
    std::string err;
};

// Locale variables for the child, replacing LC_ALL, LC_NUMERIC and LANG of the
// test's own environment.
using LocaleEnvironment = std::vector<std::pair<std::string, std::string>>;

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const LocaleEnvironment& locale);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();  // kills the program if it still runs

    // Writes all of `data` to the program's standard input.
    void Write(std::string_view data);

    // The next line of standard output without its newline, or nothing if
    // none is complete within `timeout`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);

    // Writes `input`, closes standard input, reads both outputs to their end
    // and waits for the exit; throws when that takes longer than `timeout`.
    Outcome Finish(std::string_view input, std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string outBuffer_, errBuffer_;
};

inline constexpr std::chrono::seconds kGenerousTimeout{60};

// Runs funkce-eval with `arguments` and `input`, by default in the "C" locale.
Outcome RunFunkceEval(const std::vector<std::string>& arguments, std::string_view input = {},
                      const LocaleEnvironment& locale = {{"LC_ALL", "C"}});

}  // namespace funkce::testing
