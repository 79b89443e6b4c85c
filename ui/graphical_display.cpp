// SPDX-License-Identifier: MIT
#include "graphical_display.h"

#include <cstdlib>

namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A platform is given by its name and, after ":", its options.
bool ReachesDisplay(std::string_view platform, const DisplayEnvironment& environment) {
    const std::string_view name = platform.substr(0, platform.find(':'));
    if (name == "xcb") return !environment.x11Display.empty();
    if (name.starts_with("wayland")) return !environment.waylandDisplay.empty();
    return true;
}

}  // namespace

DisplayEnvironment ProcessDisplayEnvironment() {
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

bool GraphicalDisplayMissing(const DisplayEnvironment& environment) {
    bool anyPlatform = false;
    std::string_view rest = environment.platform;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view platform = rest.substr(0, end);
        if (!platform.empty()) {
            anyPlatform = true;
            if (ReachesDisplay(platform, environment)) return false;
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (anyPlatform) return true;
    return environment.x11Display.empty() && environment.waylandDisplay.empty();
}

std::string NoDisplayMessage(std::string_view program) {
    std::string message(program);
    message +=
        ": no graphical display to open the window on: start it from a desktop session"
        " (which sets DISPLAY or WAYLAND_DISPLAY), or run it under a virtual X server"
        " with: xvfb-run ";
    message += program;
    message += '\n';
    return message;
}
