// SPDX-License-Identifier: MIT
// The check for a graphical display that runs before the toolkit starts.
#include "graphical_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct Case {
    const char* platform;
    const char* x11Display;
    const char* waylandDisplay;
    bool missing;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "QT_QPA_PLATFORM='" << c.platform << "' DISPLAY='" << c.x11Display << "' WAYLAND_DISPLAY='"
         << c.waylandDisplay << "'";
}

class GraphicalDisplayTest : public testing::TestWithParam<Case> {};

TEST_P(GraphicalDisplayTest, IsMissingOnlyWhereNoPlatformCanReachOne) {
    const Case c = GetParam();
    EXPECT_EQ(GraphicalDisplayMissing({c.platform, c.x11Display, c.waylandDisplay}), c.missing);
}

INSTANTIATE_TEST_SUITE_P(Environments, GraphicalDisplayTest,
                         testing::Values(
                             // The toolkit's own choice: X11 or Wayland, whichever is named.
                             Case{"", "", "", true}, Case{"", ":0", "", false}, Case{"", "", "wayland-0", false},
                             // Platforms chosen by name, with options, or as a list tried in order.
                             Case{"xcb", "", "wayland-0", true}, Case{"xcb:nograb", ":1", "", false},
                             Case{"wayland", ":0", "", true}, Case{"wayland-egl", "", "wayland-1", false},
                             Case{"wayland;xcb", ":0", "", false}, Case{";", "", "", true},
                             // Platforms that need no display server at all.
                             Case{"offscreen", "", "", false}, Case{"vnc:size=800x600", "", "", false},
                             Case{"xcb;offscreen", "", "", false}));

TEST(NoDisplayMessageTest, IsOneLineThatShowsHowToRunTheProgramAnyway) {
    const std::string message = NoDisplayMessage("/usr/bin/funkce");
    EXPECT_EQ(message.rfind("/usr/bin/funkce: no graphical display", 0), 0u) << message;
    EXPECT_TRUE(message.ends_with(" xvfb-run /usr/bin/funkce\n")) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

}  // namespace
