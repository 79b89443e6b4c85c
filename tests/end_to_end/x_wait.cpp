// SPDX-License-Identifier: MIT
// Waits on an X server for events, never for a time, so that a test passes
// however busy the machine is; a bound of a minute only ends a wait that
// would never end. Windows that vanish while they are looked at (as
// windows come and go under a window manager) are passed over.
//   x-wait window PID TITLE [visible]
//       prints the id of a window of process PID (_NET_WM_PID) titled
//       TITLE (_NET_WM_NAME, or WM_NAME), viewable if asked, once there is
//       one;
//   x-wait changes WINDOW
//       prints "ready" once it watches, then a line for each change of the
//       window (its properties, size, place, mapping) or of the screen's
//       top-level windows and root properties (a frame, the active
//       window), and for each message sent to the window manager: the
//       event's name and window ("MapNotify 4194310"), and a message's
//       type after it; it ends after the window's end;
//   x-wait settled WINDOW
//       returns once the program of WINDOW has handled every event sent to
//       it before (it answers a ping, _NET_WM_PING, in turn) and the window
//       manager every request the program made before that answer (it
//       answers a frame request, _NET_REQUEST_FRAME_EXTENTS, for a window
//       of x-wait's own, in turn).
// Exit status 1 where the bound ends the wait.
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr auto kBound = std::chrono::seconds(60);

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_connection_t* connection = nullptr;

xcb_atom_t Atom(std::string_view name) {
    ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's bytes; empty where the window or the property is gone.
std::string Property(xcb_window_t window, xcb_atom_t property) {
    xcb_generic_error_t* error = nullptr;
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), &error));
    std::free(error);
    if (!reply) return {};
    // The length is in bytes.
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            std::size_t(xcb_get_property_value_length(reply.get()))};
}

void Select(xcb_window_t window, uint32_t events) {
    // A window already gone answers with an error, taken here.
    std::free(xcb_request_check(connection,
                                xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &events)));
}

xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root; }

// Every window under `window`, at any depth, as far as they still exist.
void AddTree(xcb_window_t window, std::set<xcb_window_t>& windows) {
    ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        windows.insert(children[i]);
        AddTree(children[i], windows);
    }
}

// The next event, or null once the bound has passed or the connection broke.
ReplyPtr<xcb_generic_event_t> NextEvent(std::chrono::steady_clock::time_point deadline) {
    while (true) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) return ReplyPtr<xcb_generic_event_t>(event);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection)) return nullptr;
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, int(left.count()));
    }
}

int FindWindow(uint32_t pid, std::string_view title, bool visible) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    const xcb_atom_t pidAtom = Atom("_NET_WM_PID");
    const xcb_atom_t netName = Atom("_NET_WM_NAME");
    const xcb_window_t root = Root();
    const uint32_t watched = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Watched before it is walked: a window made meanwhile is told.
    Select(root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    std::set<xcb_window_t> candidates;
    AddTree(root, candidates);
    for (const xcb_window_t window : candidates) Select(window, watched);
    const auto matches = [&](xcb_window_t window) {
        const std::string pidValue = Property(window, pidAtom);
        if (pidValue.size() != 4 || std::memcmp(pidValue.data(), &pid, 4) != 0) return false;
        std::string name = Property(window, netName);
        if (name.empty()) name = Property(window, XCB_ATOM_WM_NAME);
        if (name != title) return false;
        if (!visible) return true;
        ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    };
    while (true) {
        for (const xcb_window_t window : candidates) {
            if (matches(window)) {
                std::printf("%u\n", window);
                return 0;
            }
        }
        const ReplyPtr<xcb_generic_event_t> event = NextEvent(deadline);
        if (!event) return 1;
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(*event);
            candidates.insert(created.window);
            Select(created.window, watched);
        } else if (type == XCB_DESTROY_NOTIFY) {
            candidates.erase(reinterpret_cast<const xcb_destroy_notify_event_t&>(*event).window);
        }
    }
}

// The event's name and the window it tells of; for a message, its type.
std::string Described(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY:
            return "PropertyNotify " +
                   std::to_string(reinterpret_cast<const xcb_property_notify_event_t&>(event).window);
        case XCB_CONFIGURE_NOTIFY:
            return "ConfigureNotify " +
                   std::to_string(reinterpret_cast<const xcb_configure_notify_event_t&>(event).window);
        case XCB_MAP_NOTIFY:
            return "MapNotify " + std::to_string(reinterpret_cast<const xcb_map_notify_event_t&>(event).window);
        case XCB_UNMAP_NOTIFY:
            return "UnmapNotify " + std::to_string(reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window);
        case XCB_DESTROY_NOTIFY:
            return "DestroyNotify " + std::to_string(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
        case XCB_CLIENT_MESSAGE: {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            ReplyPtr<xcb_get_atom_name_reply_t> name(
                xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, message.type), nullptr));
            const std::string type = name ? std::string(xcb_get_atom_name_name(name.get()),
                                                        std::size_t(xcb_get_atom_name_name_length(name.get())))
                                          : "";
            return "ClientMessage " + std::to_string(message.window) + ' ' + type;
        }
        default: return "Event " + std::to_string(event.response_type & 0x7f);
    }
}

int PrintChanges(xcb_window_t window) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    const xcb_window_t root = Root();
    // On the root window, also the messages sent to the window manager
    // (they reach whoever watches its children).
    const uint32_t onRoot = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    const uint32_t onWindow = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    Select(root, onRoot | (window == root ? onWindow : 0));
    if (window != root) Select(window, onWindow);
    // Whatever happened before the watch began is seen by the first check.
    std::puts("ready");
    std::fflush(stdout);
    while (const ReplyPtr<xcb_generic_event_t> event = NextEvent(deadline)) {
        std::puts(Described(*event).c_str());
        std::fflush(stdout);
        if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t&>(*event).window == window)
            return 0;
    }
    return 1;
}

void SendMessage(xcb_window_t to, uint32_t mask, xcb_window_t window, xcb_atom_t type,
                 const std::array<uint32_t, 5>& data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(connection, 0, to, mask, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

int Settled(xcb_window_t window) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    const xcb_window_t root = Root();
    const xcb_atom_t protocols = Atom("WM_PROTOCOLS");
    const xcb_atom_t ping = Atom("_NET_WM_PING");
    const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
    const uint32_t toManager = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The program answers on the root window, to whoever watches the root
    // window's own changes or its children's.
    Select(root, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    // Never mapped: the window manager tells the frame it would give it.
    const xcb_window_t probe = xcb_generate_id(connection);
    const uint32_t watched = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &watched);
    const auto stamp = uint32_t(getpid());
    SendMessage(window, XCB_EVENT_MASK_NO_EVENT, window, protocols, {ping, stamp, window, 0, 0});
    bool answered = false;
    while (const ReplyPtr<xcb_generic_event_t> event = NextEvent(deadline)) {
        const uint8_t type = event->response_type & 0x7f;
        if (!answered && type == XCB_CLIENT_MESSAGE) {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(*event);
            if (message.type == protocols && message.data.data32[0] == ping && message.data.data32[1] == stamp) {
                answered = true;
                SendMessage(root, toManager, probe, Atom("_NET_REQUEST_FRAME_EXTENTS"), {});
            }
        } else if (answered && type == XCB_PROPERTY_NOTIFY) {
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
            if (change.window == probe && change.atom == extents) return 0;
        }
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    const bool window = command == "window" && (argc == 4 || (argc == 5 && std::string_view(argv[4]) == "visible"));
    const bool changes = command == "changes" && argc == 3;
    const bool settled = command == "settled" && argc == 3;
    if (!window && !changes && !settled) {
        std::fprintf(stderr, "usage: %s window PID TITLE [visible] | changes WINDOW | settled WINDOW\n", argv[0]);
        return 2;
    }
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const auto id = [&] { return xcb_window_t(std::strtoul(argv[2], nullptr, 0)); };
    const int status = window    ? FindWindow(uint32_t(std::strtoul(argv[2], nullptr, 0)), argv[3], argc == 5)
                       : changes ? PrintChanges(id())
                                 : Settled(id());
    xcb_disconnect(connection);
    return status;
}
