// SPDX-License-Identifier: MIT
#include "window_frame.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// A window manager answers at once; one that does not answer within this
// time keeps the window waiting no longer.
constexpr auto kAnswerTime = std::chrono::milliseconds(250);

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's 32-bit values; none where the window or the property is not
// there. The error, if any, is taken here: it never reaches the toolkit's
// events when the connection is the toolkit's.
std::vector<uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                               uint32_t length) {
    xcb_generic_error_t* error = nullptr;
    ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, length), &error));
    std::free(error);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / int(sizeof(uint32_t))};
}

// A running window manager names a window of its own on the root window
// (_NET_SUPPORTING_WM_CHECK), and that window names itself the same way.
// One that has died leaves the root naming a window that is gone.
bool WindowManagerRunning(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE) return false;
    const std::vector<uint32_t> named = Property(connection, root, check, XCB_ATOM_WINDOW, 1);
    if (named.size() != 1) return false;
    return Property(connection, named[0], check, XCB_ATOM_WINDOW, 1) == named;
}

// The window manager's list of what it supports (_NET_SUPPORTED) names `atom`.
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || atom == XCB_ATOM_NONE) return false;
    for (uint32_t offered : Property(connection, root, supported, XCB_ATOM_ATOM, 4096))
        if (offered == atom) return true;
    return false;
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents) {
    const std::vector<uint32_t> value = Property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    if (value.size() != 4) return std::nullopt;
    return QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
}

bool IsPropertyChange(const xcb_generic_event_t& event, xcb_window_t window, xcb_atom_t property) {
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    return change.window == window && change.atom == property && change.state == XCB_PROPERTY_NEW_VALUE;
}

// Waits until `property` of `window` is set, for at most kAnswerTime; the
// connection must be watching the window's property changes.
bool WaitForProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + kAnswerTime;
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool answer = IsPropertyChange(*event, window, property);
            std::free(event);
            if (answer) return true;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection)) return false;
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, int(left.count()));
    }
}

}  // namespace

std::optional<QMargins> RequestFrameExtents(QWindow& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* toolkit = x11->connection();
    const auto id = xcb_window_t(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(toolkit)).data->root;
    if (!WindowManagerRunning(toolkit, root)) return std::nullopt;
    const xcb_atom_t request = Atom(toolkit, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(toolkit, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE || !Supported(toolkit, root, request)) return std::nullopt;

    // The toolkit reads the events of its own connection on a thread of its
    // own: the answer, a change of the window's property, is watched for on
    // a connection of this function's.
    const std::unique_ptr<xcb_connection_t, Disconnect> own(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(own.get())) return std::nullopt;
    const uint32_t watched = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(own.get(), id, XCB_CW_EVENT_MASK, &watched);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(own.get(), 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(own.get());
    if (!WaitForProperty(own.get(), id, extents)) return std::nullopt;
    return FrameExtents(own.get(), id, extents);
}

void ResizeKeepingPlacement(QWidget& window, QSize size) {
    QWindow* handle = window.windowHandle();
    if (!handle || handle->isVisible()) {
        window.resize(size);
        return;
    }
    const QPoint corner = window.pos();
    const Qt::WindowStates states = handle->windowStates();
    window.resize(size);
    // On X11 the toolkit's resize makes the place asked for the client
    // area's (static gravity), so that a frame would land above and left of
    // it, and drops the state the window is to start in (a minimised start
    // would open normal).
    if (window.testAttribute(Qt::WA_Moved)) handle->setFramePosition(corner);
    handle->setWindowStates(states);
}
