// Where the main window goes on the screen.
#pragma once

namespace quorrel::app {

struct ScreenRect {
    int x, y, width, height;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The window's outer rectangle, of the given size, in the part of the screen that windows may
// take (without panels or a task bar): centred, and where it is wider or taller than that area,
// at the area's left or top edge instead, so that its caption stays within reach.
ScreenRect placeWithin(const ScreenRect& area, int width, int height);

}  // namespace quorrel::app
