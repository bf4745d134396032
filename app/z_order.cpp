/*
 * Maps a z-order code to a Stacking request and passes it to the toolkit.
 */
#include "app/z_order.h"

#include <algorithm>

namespace quorrel::app {

Stacking stackingFor(ZOrderCode code) {
    // std::min folds codes above 4 into 4, so code 9 gives NoTopMost; 0 or -5 reaches default,
    // Top.
    switch (std::min(code, kNotAlwaysOnTop)) {
        case 2:
            return Stacking::Bottom;
        case kAlwaysOnTop:
            return Stacking::TopMost;
        case kNotAlwaysOnTop:
            return Stacking::NoTopMost;
        default:
            return Stacking::Top;  // 1 and every code below it
    }
}

void applyZOrder(Toolkit& toolkit, ZOrderCode code) { toolkit.setStacking(stackingFor(code)); }

}  // namespace quorrel::app
