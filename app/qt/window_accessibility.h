// How the main window presents itself to assistive technology (AT-SPI on Linux).
#pragma once

namespace quorrel::app {

// Makes the main window report the role of a window (a frame, to a screen reader) rather than a
// bare widget's; its controls report their own roles, and each edit box is named by its label.
// Once per process; every later call does nothing.
void describeMainWindowToAssistiveTechnology();

}  // namespace quorrel::app
