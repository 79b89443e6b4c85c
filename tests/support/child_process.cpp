// SPDX-License-Identifier: MIT
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

// Passed to posix_spawn so that the child inherits this process's environment.
extern char** environ;

namespace funkce::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Must be called while errno still holds the failure it describes.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

// Setting -1 makes repeated calls harmless and makes poll skip the entry in Finish.
void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// A deadline already passed gives 0, so poll returns at once instead of blocking; the cast
// truncates, so 0.9 ms left also gives 0.
int MillisecondsUntil(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Appends what `fd` has to `buffer`; false at its end.
bool Drain(int fd, std::string& buffer) {
    // Reads until EAGAIN, which returns true because more may come, or until end of file, which
    // returns false. EINTR is retried, and other errors throw. The descriptor must be
    // non-blocking, as the constructor makes it, or the last read would block.
    char chunk[65536];
    for (;;) {
        ssize_t count = read(fd, chunk, sizeof chunk);
        if (count > 0) {
            buffer.append(chunk, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return false;
        } else if (errno == EAGAIN) {
            return true;
        } else if (errno != EINTR) {
            Fail("reading from the program");
        }
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments, StandardOutput output,
                           Blocking blocking) {
    // A program that exits early must fail the test, not kill it.
    signal(SIGPIPE, SIG_IGN);

    // In each pair, [0] is the read end and [1] the write end. With O_CLOEXEC no end leaks into
    // any child; the copies made by dup2 in the child lose the flag.
    int pipes[3][2];
    for (auto& p : pipes) {
        if (pipe2(p, O_CLOEXEC) != 0) Fail("pipe2");
    }
    // Fills the output pipe until the kernel refuses more with EAGAIN, so the child's first write
    // to standard output finds no room. Setting the flags to 0 then clears every status flag, not
    // only O_NONBLOCK.
    if (output == StandardOutput::kFullPipe) {
        fcntl(pipes[1][1], F_SETFL, O_NONBLOCK);
        const std::string filler(65536, '#');
        while (write(pipes[1][1], filler.data(), filler.size()) > 0) {
        }
        if (errno != EAGAIN) Fail("filling the output");
        fcntl(pipes[1][1], F_SETFL, 0);
    }
    // Status flags belong to the shared open file description, so the child's duplicated standard
    // input and output become non-blocking too.
    if (blocking == Blocking::kNonBlocking) {
        for (const int fd : {pipes[0][0], pipes[1][1]}) fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[0][0], STDIN_FILENO);
    // With the only read end closed before the spawn, the child's writes to standard output fail
    // with EPIPE or raise SIGPIPE.
    if (output == StandardOutput::kClosedPipe) CloseIfOpen(pipes[1][0]);
    if (output != StandardOutput::kDiscarded) {
        posix_spawn_file_actions_adddup2(&actions, pipes[1][1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, pipes[2][1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // An ignored signal stays ignored across exec, so without this the child would inherit the
    // SIG_IGN set above.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    // argv points into argvStrings, which must outlive the spawn. posix_spawn does not search
    // PATH, so program must be a path.
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : argvStrings) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // posix_spawn returns its error number rather than setting errno, hence the copy below.
    int error = posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent drops the child's ends; a write end kept open here would stop out_ and err_ from
    // ever reaching end of file.
    close(pipes[0][0]);
    close(pipes[1][1]);
    close(pipes[2][1]);
    in_ = pipes[0][1];
    out_ = pipes[1][0];
    err_ = pipes[2][0];
    if (output == StandardOutput::kDiscarded || output == StandardOutput::kClosedPipe) CloseIfOpen(out_);
    if (error != 0) {
        errno = error;
        pid_ = -1;
        Fail("starting " + program);
    }
    // The parent's ends are made non-blocking for Drain and Write; out_ may already be -1.
    for (int fd : {in_, out_, err_}) {
        if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
}

// Closing the pipes comes before the kill. Reaping with waitpid leaves no zombie; after Finish or
// a failed start, pid_ is -1 and the child is left alone.
ChildProcess::~ChildProcess() {
    CloseIfOpen(in_);
    CloseIfOpen(out_);
    CloseIfOpen(err_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// Partial writes are continued. On a full pipe it waits up to kGenerousTimeout for room. Any error
// other than EINTR throws, including EPIPE once the child has closed its input.
void ChildProcess::Write(std::string_view data) {
    while (!data.empty()) {
        ssize_t written = write(in_, data.data(), data.size());
        if (written > 0) {
            data.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN) {
            pollfd writable{in_, POLLOUT, 0};
            if (poll(&writable, 1, static_cast<int>(std::chrono::milliseconds(kGenerousTimeout).count())) == 0) {
                throw std::runtime_error("the program does not read its input");
            }
        } else if (errno != EINTR) {
            Fail("writing to the program");
        }
    }
}

// Returns a buffered complete line without its newline, or nullopt on timeout or end of output. A
// final line without a newline stays in outBuffer_ for Finish.
std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
        if (std::size_t newline = outBuffer_.find('\n'); newline != std::string::npos) {
            std::string line = outBuffer_.substr(0, newline);
            outBuffer_.erase(0, newline + 1);
            return line;
        }
        pollfd readable{out_, POLLIN, 0};
        int ready = poll(&readable, 1, MillisecondsUntil(deadline));
        if (ready == 0) return std::nullopt;
        if (ready > 0 && !Drain(out_, outBuffer_)) return std::nullopt;
    }
}

Outcome ChildProcess::Finish(std::string_view input, std::chrono::milliseconds timeout) {
    auto deadline = Clock::now() + timeout;
    // Empty input closes standard input at once so the child sees its end; in_ at -1 makes poll
    // skip the first entry.
    if (input.empty()) CloseIfOpen(in_);
    // Feed and read at once: a program that answers as it reads would
    // otherwise block on a full output pipe while the test blocks on input.
    while (out_ >= 0 || err_ >= 0) {
        pollfd fds[3] = {{in_, POLLOUT, 0}, {out_, POLLIN, 0}, {err_, POLLIN, 0}};
        int ready = poll(fds, 3, MillisecondsUntil(deadline));
        if (ready == 0) throw std::runtime_error("the program did not finish in time");
        if (ready < 0) {
            if (errno == EINTR) continue;
            Fail("poll");
        }
        // revents is set for POLLOUT and also for POLLERR once the reader is gone; the write then
        // fails and in_ is closed.
        if (fds[0].revents != 0) {
            ssize_t written = write(in_, input.data(), input.size());
            if (written > 0) input.remove_prefix(static_cast<std::size_t>(written));
            // Closing after the last byte gives the child the end of its input.
            if ((written < 0 && errno != EAGAIN && errno != EINTR) || input.empty()) CloseIfOpen(in_);
        }
        if (fds[1].revents != 0 && !Drain(out_, outBuffer_)) CloseIfOpen(out_);
        if (fds[2].revents != 0 && !Drain(err_, errBuffer_)) CloseIfOpen(err_);
    }
    CloseIfOpen(in_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) Fail("waitpid");
    }
    // Reaped: the destructor must not signal this pid again.
    pid_ = -1;
    // -1 when the child did not exit normally, for example when killed by a signal; the buffers
    // also hold anything ReadLine left unread.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::move(outBuffer_), std::move(errBuffer_)};
}

// Reads the process's /proc status file and parses the number after "field:": for "VmRSS:\t 1234
// kB", stol skips the blanks and stops at " kB", giving 1234. If the file cannot be read or no
// line matches, the result is nullopt.
std::optional<long> ChildProcess::MemoryKiB(std::string_view field) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    const std::string prefix = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(prefix)) return std::stol(line.substr(prefix.size()));
    }
    return std::nullopt;
}

// Unblocks every signal and gives SIGINT, SIGTERM and SIGHUP their default action, so that these
// signals end the process.
void ResetStopSignals() {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int each : {SIGINT, SIGTERM, SIGHUP}) signal(each, SIG_DFL);
}

}  // namespace funkce::testing
