#include "app/qt/window_placement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "app/main_window_definition.h"
#include "app/qt/frame_extents.h"
#include "app/screen_placement.h"

namespace quorrel::app {

void showCentred(QWidget& window) {
    // Fixed before the window manager is asked: it draws a different frame around a window that
    // could be resized.
    window.setFixedSize(kWindowWidth, kWindowHeight);
    const QMargins frame = requestFrameExtents(window).value_or(QMargins());
    const QSize client(kWindowWidth - frame.left() - frame.right(),
                       kWindowHeight - frame.top() - frame.bottom());
    window.setFixedSize(client);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const ScreenRect placed =
        placeWithin({area.x(), area.y(), area.width(), area.height()}, kWindowWidth, kWindowHeight);
    const QPoint frameTopLeft(placed.x, placed.y);
    // The client area's own place, so that the frame lands exactly on frameTopLeft.
    window.setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), client));
    window.show();
}

}  // namespace quorrel::app
