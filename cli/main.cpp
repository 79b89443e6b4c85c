// SPDX-License-Identifier: MIT
// funkce-eval: the calculator's evaluation for scripts.
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <span>

#include "floating_point_environment.h"
#include "funkce_eval.h"
#include "stop_signals.h"

int main(int argc, char** argv) {
    funkce::ResetFloatingPointEnvironment();
    // A closed output, or one past the file-size limit, is a failure to
    // write, reported with status 3, not a silent death by signal.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
    funkce::cli::CatchStopSignals();
    // The arguments after the program's name; none where not even the name
    // was given (argc 0, which some systems allow).
    const std::span<const char* const> arguments =
        argc > 0 ? std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1))
                 : std::span<const char* const>();
    const int status = funkce::cli::RunFunkceEval(arguments, {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO});
    // Stopped by a signal: everything written so far is whole lines; the
    // caller learns of the signal as if it had ended the process.
    funkce::cli::EndByStopSignal();
    return status;
}
