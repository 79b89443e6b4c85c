// SPDX-License-Identifier: MIT
#include "in_process.h"

#include <poll.h>
#include <pty.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "floating_point_environment.h"
#include "funkce_eval.h"

namespace funkce::testing {

namespace {

class Descriptor {
public:
    // Throws if `fd` is negative, reporting `errno` as left by the call that produced `fd`, so the
    // constructor must wrap that call directly.
    explicit Descriptor(int fd) : fd_(fd) {
        if (fd_ < 0) throw std::runtime_error(std::string("cannot open a descriptor: ") + std::strerror(errno));
    }
    // The moved-from object keeps -1, so only the new owner closes the descriptor; this is what
    // lets `MemoryFile` return one by value.
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Creates an anonymous in-memory file holding `contents`, then rewinds it to offset 0 so the code
// under test reads from the start; with empty `contents` it is an empty stream.
Descriptor MemoryFile(std::string_view contents = {}) {
    Descriptor file(memfd_create("funkce-eval-stream", MFD_CLOEXEC));
    if (write(file.get(), contents.data(), contents.size()) != static_cast<ssize_t>(contents.size()) ||
        lseek(file.get(), 0, SEEK_SET) != 0) {
        throw std::runtime_error("cannot fill a memory file");
    }
    return file;
}

// Everything a memory file holds.
std::string ReadAll(int fd) {
    // Rewinds first, because the run's writes left the offset at the end. Reading stops at end of
    // file and also, silently, at a read error.
    lseek(fd, 0, SEEK_SET);
    std::string contents;
    char chunk[65536];
    ssize_t count;
    while ((count = read(fd, chunk, sizeof chunk)) > 0) contents.append(chunk, static_cast<std::size_t>(count));
    return contents;
}

// What the terminal received through `slave` so far. The terminal passes
// data on asynchronously: a mark written after it shows when all has come.
std::string ReadTerminal(int master, int slave) {
    constexpr std::string_view kMark = "<end of output>";
    // The mark goes in through `slave` after everything the run wrote. In raw mode it passes
    // unchanged, so seeing it at the end of what `master` yields means all earlier bytes have
    // arrived.
    if (write(slave, kMark.data(), kMark.size()) != static_cast<ssize_t>(kMark.size())) {
        throw std::runtime_error("cannot write to the pseudo-terminal");
    }
    std::string received;
    char chunk[4096];
    while (!received.ends_with(kMark)) {
        pollfd readable{master, POLLIN, 0};
        // Waits up to 20 seconds for each chunk and throws rather than hanging if nothing comes.
        if (poll(&readable, 1, 20'000) <= 0) throw std::runtime_error("the pseudo-terminal passed nothing on");
        const ssize_t count = read(master, chunk, sizeof chunk);
        if (count > 0) received.append(chunk, static_cast<std::size_t>(count));
    }
    received.resize(received.size() - kMark.size());
    return received;
}

int Run(const std::vector<std::string>& arguments, cli::StandardStreams streams) {
    // Resets the floating-point environment so that state left by an earlier run in this process
    // cannot change this run's results.
    ResetFloatingPointEnvironment();
    std::vector<const char*> argv;
    // These pointers stay valid only while `arguments` lives.
    for (const auto& argument : arguments) argv.push_back(argument.c_str());
    return cli::RunFunkceEval(argv, streams);
}

}  // namespace

Streams RunInProcess(const std::vector<std::string>& arguments, std::string_view input) {
    const Descriptor in = MemoryFile(input), out = MemoryFile(), err = MemoryFile();
    const int status = Run(arguments, {in.get(), out.get(), err.get()});
    return {status, ReadAll(out.get()), ReadAll(err.get())};
}

Streams RunOnInput(const std::vector<std::string>& arguments, int input) {
    const Descriptor out = MemoryFile(), err = MemoryFile();
    // `input` is not owned here: the caller keeps it open and closes it.
    const int status = Run(arguments, {input, out.get(), err.get()});
    return {status, ReadAll(out.get()), ReadAll(err.get())};
}

Streams RunOnTerminal(OnTerminal which, const std::vector<std::string>& arguments, std::string_view input,
                      unsigned short columns) {
    int master, slave;
    termios raw{};
    cfmakeraw(&raw);
    winsize size{};
    size.ws_row = 24;
    size.ws_col = columns;
    if (openpty(&master, &slave, nullptr, &raw, &size) != 0) {
        throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    }
    // Wrapping both ends right away closes them on every exit, including a throw from `MemoryFile`
    // or `ReadTerminal`.
    const Descriptor terminal(master), terminalSide(slave);
    const Descriptor in = MemoryFile(input), file = MemoryFile();
    const bool outputOnTerminal = which == OnTerminal::kOutput;
    // The stream that is not on the terminal goes to the memory file `file`.
    const int status =
        Run(arguments, {in.get(), outputOnTerminal ? slave : file.get(), outputOnTerminal ? file.get() : slave});
    std::string onTerminal = ReadTerminal(master, slave), inFile = ReadAll(file.get());
    return outputOnTerminal ? Streams{status, onTerminal, inFile} : Streams{status, inFile, onTerminal};
}

}  // namespace funkce::testing
