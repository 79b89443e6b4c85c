// SPDX-License-Identifier: MIT
// Stands in for a window manager as far as a window's frame request goes:
//   x-frame-requests supported|unsupported
// It marks the screen as managed (_NET_SUPPORTING_WM_CHECK) and lists what
// it supports (_NET_SUPPORTED), naming _NET_REQUEST_FRAME_EXTENTS or not.
// It writes "ready" once it is in place, answers each frame request with
// empty extents, and when its standard input ends writes the number of
// requests that reached it, every one sent before then.
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void SetProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                 const std::vector<uint32_t>& values) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32, uint32_t(values.size()),
                        values.data());
}

// Counts the frame requests among the events, answering each.
int TakeEvents(xcb_connection_t* connection, xcb_atom_t request, xcb_atom_t extents) {
    int requests = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == request) {
                ++requests;
                SetProperty(connection, message->window, extents, XCB_ATOM_CARDINAL, {0, 0, 0, 0});
                xcb_flush(connection);
            }
        }
        std::free(event);
    }
    return requests;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "supported") != 0 && std::strcmp(argv[1], "unsupported") != 0)) {
        std::fprintf(stderr, "usage: x-frame-requests supported|unsupported\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x-frame-requests: no X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");

    const xcb_window_t own = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, own, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    SetProperty(connection, own, check, XCB_ATOM_WINDOW, {own});
    SetProperty(connection, root, check, XCB_ATOM_WINDOW, {own});
    std::vector<uint32_t> offered = {check, supported, extents, state};
    if (std::strcmp(argv[1], "supported") == 0) offered.push_back(request);
    SetProperty(connection, root, supported, XCB_ATOM_ATOM, offered);
    // A frame request comes to the root window for clients that watch its
    // children.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);

    int requests = 0;
    char buffer[64];
    pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {xcb_get_file_descriptor(connection), POLLIN, 0}};
    while (!xcb_connection_has_error(connection)) {
        requests += TakeEvents(connection, request, extents);
        if (poll(watched, 2, -1) < 0) continue;
        if (watched[0].revents != 0 && read(STDIN_FILENO, buffer, sizeof buffer) <= 0) break;
    }
    // A round trip: whatever was sent before now has reached this client.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    requests += TakeEvents(connection, request, extents);
    std::printf("%d\n", requests);
    xcb_disconnect(connection);
    return 0;
}
