// Showing the main window at its place and size.
#pragma once

class QWidget;

namespace quorrel::app {

// Shows the window centred on the primary screen with the outer size of its definition, frame
// and caption included, fixed: it cannot be resized or maximised.
void showCentred(QWidget& window);

}  // namespace quorrel::app
