// SPDX-License-Identifier: MIT
// Whether the window has a graphical display to open on, told before the
// toolkit starts: without one, the toolkit would end the process with a
// message about its plugins that does not say what is missing.
#pragma once

#include <string>
#include <string_view>

struct DisplayEnvironment {
    std::string_view platform;        // QT_QPA_PLATFORM: the toolkit's platforms, tried in order
    std::string_view x11Display;      // DISPLAY
    std::string_view waylandDisplay;  // WAYLAND_DISPLAY
};

// The variables of this process; unset ones are empty.
DisplayEnvironment ProcessDisplayEnvironment();

// True when no platform the toolkit would try can reach a display: an X11
// or Wayland platform whose display is not named. Without a platform chosen,
// the toolkit takes X11 or Wayland; platforms of other kinds (offscreen,
// vnc, linuxfb...) need no display.
bool GraphicalDisplayMissing(const DisplayEnvironment& environment);

// The one line for standard error: what is missing and how to run
// `program` (as it was called) anyway.
std::string NoDisplayMessage(std::string_view program);
