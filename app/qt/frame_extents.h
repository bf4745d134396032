// The size of the frame a window manager will draw around the main window.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace quorrel::app {

// Asks the window manager, before the window is first shown, how wide its frame will be
// (_NET_REQUEST_FRAME_EXTENTS on X11), so that the window can appear at once at its place and
// outer size. The margins are in Qt's own pixels, the window's. Zero margins when no window
// manager runs; none when the platform cannot tell or the window manager does not answer.
std::optional<QMargins> requestFrameExtents(QWidget& window);

}  // namespace quorrel::app
