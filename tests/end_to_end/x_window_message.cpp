// SPDX-License-Identifier: MIT
// Sends an X window the message a window manager or its title bar would:
//   close       WM_DELETE_WINDOW, as the close button does (the tests' X
//               server may run no window manager that could send it);
//   unmaximize  a _NET_WM_STATE request to the root window that removes both
//               maximised states, as the restore button does.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

XEvent CloseRequest(Display* display, Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    return message;
}

XEvent UnmaximizeRequest(Display* display, Window window) {
    constexpr long kRemove = 0;
    constexpr long kFromApplication = 1;
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = kRemove;
    message.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    message.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    message.xclient.data.l[3] = kFromApplication;
    return message;
}

}  // namespace

int main(int argc, char** argv) {
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool unmaximize = argc == 3 && std::strcmp(argv[1], "unmaximize") == 0;
    if (!close && !unmaximize) {
        std::fprintf(stderr, "usage: %s close|unmaximize WINDOW-ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    XEvent message = close ? CloseRequest(display, window) : UnmaximizeRequest(display, window);
    const Status sent = close ? XSendEvent(display, window, False, NoEventMask, &message)
                              : XSendEvent(display, DefaultRootWindow(display), False,
                                           SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
