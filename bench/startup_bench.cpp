// SPDX-License-Identifier: MIT
// The time from a program's start to its window being shown, and the
// program's peak memory (max RSS), for the calculator beside a bare Qt window
// with the same controls:
//   startup-bench FUNKCE BARE-WINDOW [RUNS]
// Both run on a virtual X server of their own (Xvfb, which picks its display),
// alternately, RUNS times each after one run to warm the caches; the medians
// are printed. A window counts as shown when the X server maps it; the
// program is then given a moment to draw and is ended.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "startup-bench: %s\n", what);
    std::exit(1);
}

// Starts a program with its diagnostics (Xvfb's, Qt's) out of the figures' way.
pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) Fail("cannot start a program");
    return pid;
}

// Starts Xvfb on a display it chooses and returns its pid; DISPLAY names it.
// It listens on its abstract socket only (no socket file another server's
// could replace), and never resets: a server resets when its last client
// leaves and drops any client then connecting, such as the next run.
pid_t StartXvfb() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) Fail("no pipe");
    const pid_t pid = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-noreset", "-nolisten", "tcp",
                             "-nolisten", "unix", "-screen", "0", "1024x768x24"});
    close(pipeFds[1]);
    std::string display;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') display += c;
    close(pipeFds[0]);
    if (display.empty()) Fail("Xvfb gave no display");
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return pid;
}

struct Run {
    double milliseconds;
    double mebibytes;
};

// Waits for the next top-level window to be mapped; false after 20 s.
bool WaitForMap(Display* display) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) return true;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        timeval timeout{0, 100000};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
    }
    return false;
}

Run Measure(Display* display, const std::string& program) {
    XSync(display, True);  // forget the events of earlier runs
    const auto start = Clock::now();
    const pid_t pid = Spawn({program});
    if (!WaitForMap(display)) Fail(("no window from " + program).c_str());
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGTERM);
    int status;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) Fail("lost a program");
    return {milliseconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: startup-bench FUNKCE BARE-WINDOW [RUNS]\n");
        return 2;
    }
    const std::string programs[] = {argv[1], argv[2]};
    const int runs = argc == 4 ? std::max(1, std::atoi(argv[3])) : 15;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const pid_t xvfb = StartXvfb();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) Fail("cannot open the virtual display");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<double> milliseconds[2], mebibytes[2];
    for (const std::string& program : programs) Measure(display, program);  // warms the caches
    for (int run = 0; run < runs; ++run) {
        for (int p = 0; p < 2; ++p) {
            const Run measured = Measure(display, programs[p]);
            milliseconds[p].push_back(measured.milliseconds);
            mebibytes[p].push_back(measured.mebibytes);
        }
    }
    XCloseDisplay(display);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);

    const double time[2] = {Median(milliseconds[0]), Median(milliseconds[1])};
    const double memory[2] = {Median(mebibytes[0]), Median(mebibytes[1])};
    std::printf("Start-up, medians of %d runs each   to the window shown   max RSS\n", runs);
    std::printf("  funkce                              %8.1f ms        %6.1f MiB\n", time[0], memory[0]);
    std::printf("  bare Qt window, same controls       %8.1f ms        %6.1f MiB\n", time[1], memory[1]);
    std::printf("  funkce beyond the bare window       %+8.1f %%         %+6.1f %%\n", 100.0 * (time[0] / time[1] - 1),
                100.0 * (memory[0] / memory[1] - 1));
    return 0;
}
