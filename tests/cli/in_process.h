// SPDX-License-Identifier: MIT
// funkce-eval run in the test's own process, on descriptors the test holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace funkce::testing {

struct Streams {
    int exitStatus;
    std::string out;
    std::string err;
};

// Runs funkce-eval with `arguments` on in-memory files: `input` as standard
// input, and what it writes to standard output and error.
Streams RunInProcess(const std::vector<std::string>& arguments, std::string_view input = {});

// The same with standard input read from the descriptor `input`.
Streams RunOnInput(const std::vector<std::string>& arguments, int input);

// The same with standard output, or standard error, on a pseudo-terminal
// (raw, so that its line discipline adds nothing) of `columns` columns:
// `out` or `err` is then what the terminal received.
enum class OnTerminal { kOutput, kError };
Streams RunOnTerminal(OnTerminal which, const std::vector<std::string>& arguments, std::string_view input = {},
                      unsigned short columns = 80);

}  // namespace funkce::testing
