// SPDX-License-Identifier: MIT
// The check for a reachable graphical display that runs before the toolkit
// starts, and the one line it gives where there is none.
#include "graphical_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

namespace {

// A machine with an X server at :0 and Wayland compositors on two sockets
// of /run/user/1000.
DisplayProbes FakeMachine() {
    return {[](const std::string& display) { return display == ":0"; },
            [](const std::string& path) {
                return path == "/run/user/1000/wayland-0" || path == "/run/user/1000/wayland-1";
            }};
}

constexpr const char* kRuntime = "/run/user/1000";
const std::string kNoDisplay = NoDisplayMessage("funkce");

struct Case {
    DisplayEnvironment environment;
    std::optional<std::string> message;  // none where the window can open
};

void PrintTo(const Case& c, std::ostream* out) {
    const DisplayEnvironment& e = c.environment;
    *out << "QT_QPA_PLATFORM='" << e.platform << "' DISPLAY='" << e.x11Display << "' WAYLAND_DISPLAY='"
         << e.waylandDisplay << "' WAYLAND_SOCKET='" << e.waylandSocket << "' XDG_RUNTIME_DIR='" << e.runtimeDir << "'";
}

class UnreachableDisplayTest : public testing::TestWithParam<Case> {};

TEST_P(UnreachableDisplayTest, GivesOneLineNamingWhatWasTriedOnlyWhereNothingCanOpen) {
    const Case& c = GetParam();
    const std::optional<std::string> message = UnreachableDisplayMessage("funkce", c.environment, FakeMachine());
    EXPECT_EQ(message, c.message);
    if (message) {
        EXPECT_EQ(std::count(message->begin(), message->end(), '\n'), 1) << *message;
    }
}

const std::string kWith = "funkce: no graphical display could be reached with QT_QPA_PLATFORM=";

INSTANTIATE_TEST_SUITE_P(Reached, UnreachableDisplayTest,
                         testing::Values(
                             // The toolkit's own choice: X11 or Wayland, whichever answers.
                             Case{{"", ":0", "", "", ""}, {}}, Case{{"", "", "wayland-1", "", kRuntime}, {}},
                             // The Wayland library's default socket, wayland-0, where none is named.
                             Case{{"", "", "", "", kRuntime}, {}},
                             // A Wayland connection handed over, and a socket given by its path.
                             Case{{"wayland", "", "", "7", ""}, {}},
                             Case{{"wayland", "", "/run/user/1000/wayland-1", "", ""}, {}},
                             // Platforms chosen by name in any case, with options, or as a list
                             // tried in order.
                             Case{{"xcb:nograb", ":0", "", "", ""}, {}}, Case{{"XCB", ":0", "", "", ""}, {}},
                             Case{{"wayland;xcb", ":0", "nowhere", "", kRuntime}, {}},
                             Case{{"wayland-egl", "", "wayland-0", "", kRuntime}, {}},
                             // Platforms that need no display server at all, and names
                             // the toolkit itself is left to judge.
                             Case{{"offscreen", "", "", "", ""}, {}}, Case{{"vnc:size=800x600", "", "", "", ""}, {}},
                             Case{{"xcb;offscreen", ":199", "", "", ""}, {}}, Case{{"bogus", "", "", "", ""}, {}}));

INSTANTIATE_TEST_SUITE_P(
    NotReached, UnreachableDisplayTest,
    testing::Values(
        // No display named at all, also where a platform is chosen, or none
        // is in the list.
        Case{{"", "", "", "", ""}, kNoDisplay}, Case{{"", "", "", "", "/run/user/2000"}, kNoDisplay},
        Case{{"xcb", "", "", "", ""}, kNoDisplay}, Case{{";", "", "", "", ""}, kNoDisplay},
        // A display named, but for another platform than the one chosen.
        Case{{"wayland", ":0", "", "", ""},
             kWith + "wayland: Wayland: WAYLAND_DISPLAY is not set; DISPLAY=:0 names an X server, for "
                     "QT_QPA_PLATFORM=xcb\n"},
        Case{{"xcb", "", "wayland-0", "", kRuntime},
             kWith + "xcb: X11: DISPLAY is not set; WAYLAND_DISPLAY=wayland-0 names a Wayland compositor, for "
                     "QT_QPA_PLATFORM=wayland\n"},
        // Named displays where nothing answers.
        Case{{"", ":199", "", "", ""},
             "funkce: no graphical display could be reached: Wayland: WAYLAND_DISPLAY is not set; X11: no X server "
             "answers at DISPLAY=:199\n"},
        Case{{"wayland", "", "nowhere", "", kRuntime},
             kWith + "wayland: Wayland: no compositor answers at /run/user/1000/nowhere\n"},
        // The Wayland platform under its other names is Wayland too.
        Case{{"wayland-egl", "", "nowhere", "", kRuntime},
             kWith + "wayland-egl: Wayland: no compositor answers at /run/user/1000/nowhere\n"},
        Case{{"Wayland-EGL", ":0", "", "", ""},
             kWith + "Wayland-EGL: Wayland: WAYLAND_DISPLAY is not set; DISPLAY=:0 names an X server, for "
                     "QT_QPA_PLATFORM=xcb\n"},
        Case{{"wayland", "", "nowhere", "", ""},
             kWith + "wayland: Wayland: WAYLAND_DISPLAY=nowhere is a name in XDG_RUNTIME_DIR, which is not set\n"},
        Case{{"wayland;xcb", ":199", "/nope", "", ""},
             kWith + "wayland;xcb: Wayland: no compositor answers at /nope; X11: no X server answers at "
                     "DISPLAY=:199\n"},
        // What comes from outside stays on the one line: the display's name,
        // the Wayland socket's path (named or in the runtime folder).
        Case{{"", "a\nb", "", "", ""},
             "funkce: no graphical display could be reached: Wayland: WAYLAND_DISPLAY is not set; X11: no X server "
             "answers at DISPLAY=a\\x0ab\n"},
        Case{{"wayland", "", "/tmp/a\nb", "", ""}, kWith + "wayland: Wayland: no compositor answers at /tmp/a\\x0ab\n"},
        Case{{"wayland", "", "w\x1b", "", "/run/\ruser"},
             kWith + "wayland: Wayland: no compositor answers at /run/\\x0duser/w\\x1b\n"},
        Case{{"wayland", "", "a\tb", "", ""},
             kWith + "wayland: Wayland: WAYLAND_DISPLAY=a\\x09b is a name in XDG_RUNTIME_DIR, which is not set\n"}));

TEST(NoDisplayMessageTest, IsOneLineThatShowsHowToRunTheProgramAnyway) {
    const std::string message = NoDisplayMessage("/usr/bin/funkce");
    EXPECT_EQ(message.rfind("/usr/bin/funkce: no graphical display", 0), 0u) << message;
    EXPECT_TRUE(message.ends_with(" xvfb-run /usr/bin/funkce\n")) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

TEST(PlatformFailureMessageTest, IsOneLineWithTheChosenPlatformAndTheToolkitsReasons) {
    EXPECT_EQ(PlatformFailureMessage("funkce", {"eglfs", "", "", "", ""}, "Could not find DRM device!"),
              "funkce: the toolkit's windowing platform could not start with QT_QPA_PLATFORM=eglfs: Could not find DRM "
              "device!\n");
    EXPECT_EQ(PlatformFailureMessage("f\nk", {"", "", "", "", ""}, "a\x1b[2Jb"),
              "f\\x0ak: the toolkit's windowing platform could not start: a\\x1b[2Jb\n");
}

// The program's name is a value from outside like any other: a name with a
// line feed, a backslash or a zero-width space keeps the line one line, in
// the escapes a script can undo.
TEST(NoDisplayMessageTest, ShowsTheProgramsNameEscaped) {
    const std::string message = NoDisplayMessage("fun\nk\u200bce\\");
    EXPECT_EQ(message.rfind("fun\\x0ak\\u200bce\\\\: no graphical display", 0), 0u) << message;
    EXPECT_TRUE(message.ends_with(" xvfb-run fun\\x0ak\\u200bce\\\\\n")) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    const std::optional<std::string> unreachable =
        UnreachableDisplayMessage("fun\nkce", {"", ":199", "", "", ""}, FakeMachine());
    ASSERT_TRUE(unreachable);
    EXPECT_EQ(unreachable->rfind("fun\\x0akce: no graphical display could be reached", 0), 0u) << *unreachable;
}

}  // namespace
