// SPDX-License-Identifier: MIT
#include "graphical_display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "escaped_text.h"

namespace {

// An unset variable reads as empty, so every check below treats a variable set to the empty string
// the same as one not set at all.
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Platform names are told apart regardless of case, as the toolkit does.
bool SameName(std::string_view a, std::string_view b) {
    // Only ASCII letters are folded, so "XCB" and "Xcb" match "xcb" while other bytes must match
    // exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Reached ends the search, NotNamed means the environment pointed at no server of that kind, and
// Failed means a named server did not answer.
enum class Outcome { Reached, NotNamed, Failed };

struct Attempt {
    Outcome outcome;
    std::string what;  // what was tried, and why it did not reach a display
};

Attempt TryX11(const DisplayEnvironment& environment, const DisplayProbes& probes) {
    if (environment.x11Display.empty()) return {Outcome::NotNamed, "X11: DISPLAY is not set"};
    if (probes.xServerAnswers(std::string(environment.x11Display))) return {Outcome::Reached, {}};
    return {Outcome::Failed, "X11: no X server answers at DISPLAY=" + funkce::EscapedText(environment.x11Display)};
}

// The socket is found as the Wayland library finds it: WAYLAND_DISPLAY
// (wayland-0 where it is not set) is a path, or a name in XDG_RUNTIME_DIR.
Attempt TryWayland(const DisplayEnvironment& environment, const DisplayProbes& probes) {
    // WAYLAND_SOCKET hands over a connection that is already open, so it counts as reached without
    // any probe.
    if (!environment.waylandSocket.empty()) return {Outcome::Reached, {}};
    const bool named = !environment.waylandDisplay.empty();
    const Attempt notNamed{Outcome::NotNamed, "Wayland: WAYLAND_DISPLAY is not set"};
    // Without WAYLAND_DISPLAY the default name is still probed, but a miss there counts as
    // NotNamed rather than as a failure to report.
    const std::string_view name = named ? environment.waylandDisplay : "wayland-0";
    std::string path;
    if (name.starts_with('/')) {
        path = name;
    } else if (environment.runtimeDir.empty()) {
        // A relative name needs XDG_RUNTIME_DIR to become a path; without it only an explicitly
        // named display is worth reporting.
        if (!named) return notNamed;
        return {Outcome::Failed, "Wayland: WAYLAND_DISPLAY=" + funkce::EscapedText(name) +
                                     " is a name in XDG_RUNTIME_DIR, which is not set"};
    } else {
        path = std::string(environment.runtimeDir) + '/' + std::string(name);
    }
    if (probes.waylandAnswers(path)) return {Outcome::Reached, {}};
    if (!named) return notNamed;
    return {Outcome::Failed, "Wayland: no compositor answers at " + funkce::EscapedText(path)};
}

// A platform is given by its name and, after ":", its options.
Attempt TryPlatform(std::string_view platform, const DisplayEnvironment& environment, const DisplayProbes& probes) {
    // find returns npos when there is no ":", and substr then keeps the whole string;
    // "wayland-egl:opt" gives "wayland-egl", whose first seven characters match "wayland".
    const std::string_view name = platform.substr(0, platform.find(':'));
    if (SameName(name, "xcb")) return TryX11(environment, probes);
    if (SameName(name.substr(0, 7), "wayland")) return TryWayland(environment, probes);
    // Any other platform is not checked here and counts as reached, so no message is made for it.
    return {Outcome::Reached, {}};
}

bool WaylandAnswers(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating NUL must fit in sun_path; a longer path is treated as not
    // answering.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) return false;
    // A successful connect shows that something listens on the socket; the socket is closed at
    // once either way.
    const bool answers = connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socketFd);
    return answers;
}

}  // namespace

DisplayEnvironment ProcessDisplayEnvironment() {
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("WAYLAND_SOCKET"),
            Variable("XDG_RUNTIME_DIR")};
}

void DisplayCheck::Disconnect::operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }

// The probe's X connection stays in x11_ once a server answers; where no platform reaches a
// display, it is dropped.
DisplayCheck::DisplayCheck(std::string_view program, const DisplayEnvironment& environment) {
    const auto xServerAnswers = [this](const std::string& display) {
        x11_.reset(xcb_connect(display.c_str(), nullptr));
        return xcb_connection_has_error(x11_.get()) == 0;
    };
    message_ = UnreachableDisplayMessage(program, environment, {xServerAnswers, WaylandAnswers});
    if (message_) x11_.reset();
}

// QT_QPA_PLATFORM is split at ";" with empty entries skipped, so "xcb;;wayland" gives xcb then
// wayland, and ";;" alone counts as nothing chosen.
std::optional<std::string> UnreachableDisplayMessage(std::string_view program, const DisplayEnvironment& environment,
                                                     const DisplayProbes& probes) {
    std::vector<std::string_view> platforms;
    for (std::string_view rest = environment.platform; !rest.empty();) {
        const std::size_t end = rest.find(';');
        if (end != 0) platforms.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const bool chosen = !platforms.empty();
    // Left to itself, the toolkit opens on a display server: either will do.
    if (!chosen) platforms = {"wayland", "xcb"};

    std::vector<Attempt> attempts;
    for (const std::string_view platform : platforms) {
        Attempt attempt = TryPlatform(platform, environment, probes);
        // The first platform that reaches a display ends the check with no message; the order of
        // the list decides which is probed first.
        if (attempt.outcome == Outcome::Reached) return std::nullopt;
        attempts.push_back(std::move(attempt));
    }
    // The platform list is never empty, so attempts holds at least one entry here and back() below
    // is valid.
    const bool nothingNamed = std::all_of(attempts.begin(), attempts.end(),
                                          [](const Attempt& attempt) { return attempt.outcome == Outcome::NotNamed; });
    // Only when nothing at all names a display is the shorter advice about desktop sessions and
    // xvfb-run given.
    if (nothingNamed && environment.x11Display.empty() && environment.waylandDisplay.empty())
        return NoDisplayMessage(program);

    std::string message = funkce::EscapedText(program) + ": no graphical display could be reached";
    if (chosen) message += " with QT_QPA_PLATFORM=" + funkce::EscapedText(environment.platform);
    message += ": ";
    // The attempts' reasons are joined with "; ", in the order they were tried.
    for (const Attempt& attempt : attempts) message += attempt.what + (&attempt == &attempts.back() ? "" : "; ");
    // The display named is one the chosen platforms do not use.
    if (nothingNamed && !environment.x11Display.empty())
        message +=
            "; DISPLAY=" + funkce::EscapedText(environment.x11Display) + " names an X server, for QT_QPA_PLATFORM=xcb";
    // For example, QT_QPA_PLATFORM=xcb with only WAYLAND_DISPLAY set ends with a hint that this
    // display needs the wayland platform.
    if (nothingNamed && !environment.waylandDisplay.empty())
        message += "; WAYLAND_DISPLAY=" + funkce::EscapedText(environment.waylandDisplay) +
                   " names a Wayland compositor, for QT_QPA_PLATFORM=wayland";
    return message + '\n';
}

std::string NoDisplayMessage(std::string_view program) {
    std::string message = funkce::EscapedText(program);
    message +=
        ": no graphical display to open the window on: start it from a desktop session"
        " (which sets DISPLAY or WAYLAND_DISPLAY), or run it under a virtual X server"
        " with: xvfb-run ";
    // The program's name is written twice: once to open the message, and once to end the suggested
    // xvfb-run command.
    funkce::AppendEscaped(message, program);
    message += '\n';
    return message;
}

std::string PlatformFailureMessage(std::string_view program, const DisplayEnvironment& environment,
                                   std::string_view reasons) {
    std::string message = funkce::EscapedText(program) + ": the toolkit's windowing platform could not start";
    // The platform is named only where the variable was set, and the toolkit's reasons are escaped
    // like every other value from outside.
    if (!environment.platform.empty()) message += " with QT_QPA_PLATFORM=" + funkce::EscapedText(environment.platform);
    return message + ": " + funkce::EscapedText(reasons) + '\n';
}
