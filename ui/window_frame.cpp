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

// The answer, or the window manager's end, is waited for as an event; this
// bound is met only by a window manager that hangs, and keeps the window
// from waiting on it for ever.
constexpr auto kHungWindowManager = std::chrono::seconds(5);

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's 32-bit values; none where the window or the property is not
// there (the error is taken here, with the reply).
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

// Whether `window` exists, now watched for `events`: from here on, its end
// comes as an event.
bool Watch(xcb_connection_t* connection, xcb_window_t window, uint32_t events) {
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &events));
    std::free(error);
    return error == nullptr;
}

// The root window of the screen `window` is on.
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    ReplyPtr<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

// A running window manager names a window of its own on the root window
// (_NET_SUPPORTING_WM_CHECK), and that window names itself the same way.
// One that has died leaves the root naming a window that is gone. The
// window found is watched for its end, which tells that the manager ended
// after this check.
std::optional<xcb_window_t> WatchedWindowManager(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE) return std::nullopt;
    const std::vector<uint32_t> named = Property(connection, root, check, XCB_ATOM_WINDOW, 1);
    if (named.size() != 1 || !Watch(connection, named[0], XCB_EVENT_MASK_STRUCTURE_NOTIFY)) return std::nullopt;
    if (Property(connection, named[0], check, XCB_ATOM_WINDOW, 1) != named) return std::nullopt;
    return named[0];
}

// The window manager's list of what it supports (_NET_SUPPORTED) names `atom`.
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || atom == XCB_ATOM_NONE) return false;
    for (uint32_t offered : Property(connection, root, supported, XCB_ATOM_ATOM, 4096))
        if (offered == atom) return true;
    return false;
}

// _NET_FRAME_EXTENTS: left, right, top, bottom, in the screen's pixels;
// given in the window's own pixels (of `ratio` screen pixels each), each
// side rounded as the toolkit rounds the frame it tells once the window is
// framed, so that a window fitted now and one fitted then are the same.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents,
                                     qreal ratio) {
    const std::vector<uint32_t> value = Property(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    if (value.size() != 4) return std::nullopt;
    const auto logical = [ratio](uint32_t pixels) { return qRound(qreal(pixels) / ratio); };
    return QMargins(logical(value[0]), logical(value[2]), logical(value[1]), logical(value[3]));
}

enum class Answer { None, Given, ManagerGone };

Answer AnswerIn(const xcb_generic_event_t& event, xcb_window_t window, xcb_atom_t extents, xcb_window_t manager) {
    switch (event.response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return change.window == window && change.atom == extents && change.state == XCB_PROPERTY_NEW_VALUE
                       ? Answer::Given
                       : Answer::None;
        }
        case XCB_DESTROY_NOTIFY:
            return reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == manager ? Answer::ManagerGone
                                                                                                : Answer::None;
        default: return Answer::None;
    }
}

// Waits for the window manager's answer, `extents` set on `window`, or for
// the end of the manager's check window; the connection watches both.
bool WaitForAnswer(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents, xcb_window_t manager) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + kHungWindowManager;
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const Answer answer = AnswerIn(*event, window, extents, manager);
            std::free(event);
            if (answer != Answer::None) return answer == Answer::Given;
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
    const auto id = xcb_window_t(window.winId());
    // The toolkit reads the events of its own connection on a thread of its
    // own: the request and its answer go through a connection of this
    // function's. A round trip on the toolkit's makes sure the X server has
    // made the window before that connection names it.
    xcb_connection_t* toolkit = x11->connection();
    std::free(xcb_get_input_focus_reply(toolkit, xcb_get_input_focus(toolkit), nullptr));
    const Connection own(xcb_connect(nullptr, nullptr));
    xcb_connection_t* connection = own.get();
    if (xcb_connection_has_error(connection)) return std::nullopt;

    const xcb_window_t root = RootOf(connection, id);
    if (root == XCB_WINDOW_NONE) return std::nullopt;
    const std::optional<xcb_window_t> manager = WatchedWindowManager(connection, root);
    if (!manager) return std::nullopt;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE || !Supported(connection, root, request)) return std::nullopt;
    if (!Watch(connection, id, XCB_EVENT_MASK_PROPERTY_CHANGE)) return std::nullopt;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    if (!WaitForAnswer(connection, id, extents, *manager)) return std::nullopt;
    return FrameExtents(connection, id, extents, window.devicePixelRatio());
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
