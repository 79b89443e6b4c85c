// SPDX-License-Identifier: MIT
// The promises about stop signals, each in a process of its own that receives
// its signals at chosen moments of its life, so that no moment is left to
// chance: whatever comes, the process ends by the first stop signal, a second
// one ends it at once, and one the caller had it ignore stays ignored.
#include "stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "child_process.h"

namespace funkce::testing {
namespace {

// What happens to the process, in order.
enum class Step { kCatch, kIgnoreHangUp, kInterrupt, kTerminate, kHangUp, kEnd };
constexpr const char* kStepNames[] = {"catch", "ignore-HUP", "INT", "TERM", "HUP", "end"};

// The wait status of a process that takes `steps`, then exits with 0.
int StatusAfter(const std::vector<Step>& steps) {
    const pid_t pid = fork();
    if (pid == 0) {
        ResetStopSignals();
        for (const Step step : steps) {
            switch (step) {
                case Step::kCatch: cli::CatchStopSignals(); break;
                case Step::kIgnoreHangUp: std::signal(SIGHUP, SIG_IGN); break;
                case Step::kInterrupt: raise(SIGINT); break;
                case Step::kTerminate: raise(SIGTERM); break;
                case Step::kHangUp: raise(SIGHUP); break;
                case Step::kEnd: cli::EndByStopSignal(); break;
            }
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::string Described(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + sigabbrev_np(WTERMSIG(status));
    return "stopped";
}

TEST(StopSignals, EndTheProcessByTheFirstWhateverTheMoment) {
    using enum Step;
    struct Case {
        std::vector<Step> steps;
        std::string ending;
    };
    const Case cases[] = {
        // Noted while the work goes on; the end is by the signal.
        {{kCatch, kInterrupt, kEnd}, "signal INT"},
        {{kCatch, kHangUp, kEnd}, "signal HUP"},
        {{kCatch, kEnd}, "exit 0"},
        // After the last look for a stop, as the process exits.
        {{kCatch, kEnd, kTerminate}, "signal TERM"},
        {{kCatch, kEnd, kHangUp}, "signal HUP"},
        // A second one ends the process at once, by itself.
        {{kCatch, kInterrupt, kTerminate}, "signal TERM"},
        {{kCatch, kTerminate, kInterrupt, kEnd}, "signal INT"},
        {{kCatch, kHangUp, kHangUp}, "signal HUP"},
        // One ignored (nohup) stays ignored, to the end and after it; the
        // others still stop.
        {{kIgnoreHangUp, kCatch, kHangUp, kEnd, kHangUp}, "exit 0"},
        {{kIgnoreHangUp, kCatch, kHangUp, kTerminate, kHangUp, kEnd}, "signal TERM"},
    };
    for (const Case& c : cases) {
        std::string steps;
        for (const Step step : c.steps) {
            steps += std::string(kStepNames[static_cast<std::size_t>(step)]) + " ";
        }
        SCOPED_TRACE("steps " + steps);
        EXPECT_EQ(Described(StatusAfter(c.steps)), c.ending);
    }
}

}  // namespace
}  // namespace funkce::testing
