// Showing the main window at its place and size.
#pragma once

class QWidget;

namespace quorrel::app {

// Shows the window with the outer size of its definition, frame and caption included, fixed (it
// cannot be resized or maximised), centred in the primary screen's free area, or at its edge
// where the window is larger (placeWithin).
void showCentred(QWidget& window);

}  // namespace quorrel::app
