// SPDX-License-Identifier: MIT
// Asks the window manager to restore a maximised X window to its normal
// size, as its title bar's button would: a _NET_WM_STATE message to the root
// window that removes both maximised states.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    constexpr long kRemove = 0;
    constexpr long kFromApplication = 1;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = std::strtoul(argv[1], nullptr, 0);
    message.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = kRemove;
    message.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    message.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    message.xclient.data.l[3] = kFromApplication;
    const Status sent = XSendEvent(display, DefaultRootWindow(display), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
