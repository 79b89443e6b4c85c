// SPDX-License-Identifier: MIT
// The whole of funkce-eval as a function: what main runs, and what the tests
// and the fuzzer run in process.
#pragma once

#include <span>

namespace funkce::cli {

struct StandardStreams {
    int input, output, error;  // file descriptors
};

// Runs funkce-eval with `arguments` (without the program name) on `streams`
// and returns its exit status. Text of the user's that goes to a terminal is
// shown escaped. The floating-point environment must be the program's
// (ResetFloatingPointEnvironment).
int RunFunkceEval(std::span<const char* const> arguments, StandardStreams streams);

}  // namespace funkce::cli
