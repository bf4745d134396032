#include "app/screen_placement.h"

#include <algorithm>

namespace quorrel::app {
namespace {

// Halves round toward zero, as the window's definition centres it.
int placeAlong(int start, int length, int size) { return start + std::max(0, (length - size) / 2); }

}  // namespace

ScreenRect placeWithin(const ScreenRect& area, int width, int height) {
    return {placeAlong(area.x, area.width, width), placeAlong(area.y, area.height, height), width,
            height};
}

}  // namespace quorrel::app
