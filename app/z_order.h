// Stacking requests by code, as the always-on-top switch uses them.
#pragma once

#include <cstdint>

#include "app/toolkit.h"

namespace quorrel::app {

// 3 always on top, 4 not always on top; 1 and below to the top, 2 to the bottom, 5 and above
// as 4.
using ZOrderCode = std::int32_t;

inline constexpr ZOrderCode kAlwaysOnTop = 3;
inline constexpr ZOrderCode kNotAlwaysOnTop = 4;

Stacking stackingFor(ZOrderCode code);

// Applies code to the main window; it is neither moved, sized nor activated.
void applyZOrder(Toolkit& toolkit, ZOrderCode code);

}  // namespace quorrel::app
