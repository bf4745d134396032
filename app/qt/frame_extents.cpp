/*
 * Finds the margins of the frame a window manager will draw around a window that is not yet shown.
 * On X11 it uses Qt's own xcb connection: it finds the window's root, checks that an EWMH window
 * manager runs there, sends _NET_REQUEST_FRAME_EXTENTS and polls the window's _NET_FRAME_EXTENTS
 * property for up to a second. On other platforms it takes Qt's frame margins for the window. Each
 * helper makes one blocking round trip and frees its reply.
 */
#include "app/qt/frame_extents.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace quorrel::app {
namespace {

// xcb replies are allocated with malloc, so they are freed with std::free; the pointer is null
// when the request failed.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    // only_if_exists is 0, so the name is interned even if no client has made that atom yet.
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The first count 32-bit values of a window's property, when it has that many.
std::optional<std::array<std::uint32_t, 4>> cardinals(xcb_connection_t* connection,
                                                      xcb_window_t window, xcb_atom_t property,
                                                      xcb_atom_t type, std::uint32_t count) {
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr),
        std::free);
    // Fails on a missing property, one of another type, one not made of 32-bit values, or one with
    // fewer than count values; count may be at most 4 to fit the array.
    if (!reply || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) <
            static_cast<int>(count * sizeof(std::uint32_t))) {
        return std::nullopt;
    }
    std::array<std::uint32_t, 4> values{};
    std::memcpy(values.data(), xcb_get_property_value(reply.get()), count * sizeof(std::uint32_t));
    return values;
}

// An EWMH window manager names its check window on the root, and the window names itself.
bool windowManagerRuns(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto onRoot = cardinals(connection, root, check, XCB_ATOM_WINDOW, 1);
    if (!onRoot) {
        return false;
    }
    // A property left behind by a window manager that has quit fails here, because the window it
    // names is gone or no longer names itself.
    const auto onItself = cardinals(connection, (*onRoot)[0], check, XCB_ATOM_WINDOW, 1);
    return onItself && (*onItself)[0] == (*onRoot)[0];
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
    const ReplyPointer<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        std::free);
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

std::optional<QMargins> requestFrameExtents(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    // Without xcb, zero margins from Qt are taken to mean that it cannot tell, not that there is
    // no frame.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || connection == nullptr) {
        // Elsewhere the platform may know its frame once the native window exists.
        window.winId();
        const QMargins margins = window.windowHandle()->frameMargins();
        return margins.isNull() ? std::nullopt : std::optional<QMargins>(margins);
    }
    const auto native = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = rootOf(connection, native);
    if (root == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    if (!windowManagerRuns(connection, root)) {
        // With no window manager there is no frame, so the margins are zero rather than absent.
        return QMargins();
    }
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = native;
    request.type = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // The request goes to the root with the substructure masks, which is how an EWMH client sends
    // a message to the window manager.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    // The answer is a property on our window; a window manager sets it within milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // Polls instead of waiting for an event: at 5 ms a try, about 200 round trips within the
    // second.
    while (std::chrono::steady_clock::now() < deadline) {
        if (const auto values = cardinals(connection, native, extents, XCB_ATOM_CARDINAL, 4)) {
            // The window manager counts the screen's pixels; the window is placed and sized in
            // Qt's, which are larger on a scaled screen.
            const qreal ratio = window.devicePixelRatioF();
            // For example, a 10-pixel border at ratio 2 becomes 5, and 3 pixels at 1.5 become
            // qRound(2.0) = 2.
            const auto logical = [ratio](std::uint32_t pixels) {
                return qRound(static_cast<qreal>(pixels) / ratio);
            };
            // The property is ordered left, right, top, bottom, while QMargins takes left, top,
            // right, bottom.
            const auto& [left, right, top, bottom] = *values;
            return QMargins(logical(left), logical(top), logical(right), logical(bottom));
        }
        QThread::msleep(5);
    }
    // No answer came within the second.
    return std::nullopt;
}

}  // namespace quorrel::app
