// SPDX-License-Identifier: MIT
// Whether the window has a graphical display to open on, told before the
// toolkit starts: where none of the platforms it would try can reach one,
// the toolkit would end the process with an abort and messages about its
// plugins that do not say what is missing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct DisplayEnvironment {
    std::string_view platform;        // QT_QPA_PLATFORM: the toolkit's platforms, tried in order
    std::string_view x11Display;      // DISPLAY
    std::string_view waylandDisplay;  // WAYLAND_DISPLAY: a socket's name or path
    std::string_view waylandSocket;   // WAYLAND_SOCKET: a connection handed over
    std::string_view runtimeDir;      // XDG_RUNTIME_DIR, where a named socket lies
};

// The variables of this process; unset ones are empty.
DisplayEnvironment ProcessDisplayEnvironment();

// What is looked at on the machine to tell whether a platform can open.
struct DisplayProbes {
    // Whether an X server answers at a DISPLAY.
    std::function<bool(const std::string& display)> xServerAnswers;
    // Whether a Wayland compositor answers on the socket at a path.
    std::function<bool(const std::string& path)> waylandAnswers;
};

// Nothing where a platform the toolkit would try can reach its display
// (X11 or Wayland where none is chosen; platforms of other kinds, such as
// offscreen or vnc, need no display server, and whether they start is the
// toolkit's to tell). Otherwise the one line for standard error, naming
// what was tried: for no display named at all, the one of NoDisplayMessage.
std::optional<std::string> UnreachableDisplayMessage(std::string_view program, const DisplayEnvironment& environment,
                                                     const DisplayProbes& probes);

// The one line for standard error where no display is named at all: what
// is missing and how to run `program` (as it was called) anyway.
std::string NoDisplayMessage(std::string_view program);

// The one line for standard error where the toolkit's platform could not
// start, with the toolkit's reasons.
std::string PlatformFailureMessage(std::string_view program, const DisplayEnvironment& environment,
                                   std::string_view reasons);

struct xcb_connection_t;

// The check on this machine, with the X server and the Wayland socket
// themselves. Where an X server answers, the check's connection to it is
// kept: an X server resets when its last client leaves (as one started for
// the program alone does), and meanwhile delays or refuses the toolkit's
// own connection.
class DisplayCheck {
public:
    DisplayCheck(std::string_view program, const DisplayEnvironment& environment);

    // The one line for standard error where no display can be reached.
    const std::optional<std::string>& Unreachable() const { return message_; }

    // Ends the kept connection: once the toolkit has its own.
    void EndConnection() { x11_.reset(); }

private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const;
    };
    std::unique_ptr<xcb_connection_t, Disconnect> x11_;
    std::optional<std::string> message_;
};
