// SPDX-License-Identifier: MIT
// The time from a program's start to its window being shown, and the
// program's peak memory (max RSS), for the calculator beside a bare Qt window
// with the same controls:
//   startup-bench FUNKCE BARE-WINDOW [RUNS]
// On a virtual X server of its own (Xvfb, which picks its display), three
// ways: alone, with a window manager (openbox) and with a window manager that
// has died (killed once it managed the screen, so that its marks on the root
// window stay). Both programs run alternately, RUNS times each after one run
// to warm the caches; the medians are printed. A window counts as shown when
// the X server maps it (under a window manager: its frame); the program is
// then given a moment to draw and is ended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// Starts a program with its diagnostics (Xvfb's, Qt's) out of the figures'
// way, in `environment` (the bench's own where null).
pid_t Spawn(const std::vector<std::string>& arguments, char** environment = environ) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) Fail(("cannot start " + arguments[0]).c_str());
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

// Starts openbox with its own settings only, none of the user's, and
// returns once it manages the screen (it names its check window on the root).
pid_t StartWindowManager(Display* display, const std::filesystem::path& home) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
    for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_CONFIG_DIRS="})
        variables.push_back(name + home.string());
    variables.emplace_back("XDG_DATA_DIRS=/usr/share");
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    const pid_t pid = Spawn({"openbox", "--sm-disable"}, environment.data());

    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < deadline) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* value = nullptr;
        const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                              &format, &count, &after, &value) == Success &&
                           count == 1;
        if (value) XFree(value);
        if (named) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Fail("openbox did not manage the screen");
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

enum class Session { Alone, WindowManager, DeadWindowManager };

struct Medians {
    std::array<double, 2> milliseconds, mebibytes;
};

// Both programs, alternately, on a new X server set up as `session` asks.
Medians MeasureSession(Session session, const std::array<std::string, 2>& programs, int runs,
                       const std::filesystem::path& home) {
    const pid_t xvfb = StartXvfb();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) Fail("cannot open the virtual display");
    pid_t manager = 0;
    if (session != Session::Alone) manager = StartWindowManager(display, home);
    if (session == Session::DeadWindowManager) {
        kill(manager, SIGKILL);
        waitpid(manager, nullptr, 0);
        manager = 0;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::array<std::vector<double>, 2> milliseconds, mebibytes;
    for (const std::string& program : programs) Measure(display, program);  // warms the caches
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const Run measured = Measure(display, programs[p]);
            milliseconds[p].push_back(measured.milliseconds);
            mebibytes[p].push_back(measured.mebibytes);
        }
    }
    XCloseDisplay(display);
    if (manager != 0) {
        kill(manager, SIGTERM);
        waitpid(manager, nullptr, 0);
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    Medians medians{};
    for (std::size_t p = 0; p < programs.size(); ++p) {
        medians.milliseconds[p] = Median(milliseconds[p]);
        medians.mebibytes[p] = Median(mebibytes[p]);
    }
    return medians;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: startup-bench FUNKCE BARE-WINDOW [RUNS]\n");
        return 2;
    }
    const std::array<std::string, 2> programs = {argv[1], argv[2]};
    const int runs = argc == 4 ? std::max(1, std::atoi(argv[3])) : 15;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    char folder[] = "/tmp/startup-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) Fail("no folder for the window manager's settings");
    const std::filesystem::path home = folder;

    const struct {
        Session session;
        const char* name;
    } sessions[] = {{Session::Alone, "Xvfb alone"},
                    {Session::WindowManager, "openbox"},
                    {Session::DeadWindowManager, "a dead openbox"}};
    std::printf("Start-up to the window shown, medians of %d runs each; max RSS\n", runs);
    std::printf("  %-16s %12s %12s %9s   %10s %10s\n", "X server with", "funkce", "bare window", "beyond", "funkce",
                "bare");
    for (const auto& [session, name] : sessions) {
        const Medians m = MeasureSession(session, programs, runs, home);
        std::printf("  %-16s %9.1f ms %9.1f ms %+7.1f %%   %6.1f MiB %6.1f MiB\n", name, m.milliseconds[0],
                    m.milliseconds[1], 100.0 * (m.milliseconds[0] / m.milliseconds[1] - 1), m.mebibytes[0],
                    m.mebibytes[1]);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(home);
    return 0;
}
