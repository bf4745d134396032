/*
 * Turns a scheme number into a frame colour and hands it to the toolkit.
 */
#include "app/xp_look.h"

namespace quorrel::app {

std::optional<Rgb> xpLookColour(int scheme) {
    switch (scheme) {
        case 1:
            return Rgb{123, 158, 189};
        case 2:
            return Rgb{164, 185, 127};
        case 3:
            return Rgb{198, 197, 215};
        default:
            // Scheme 0 or 4 gives no colour: the plain look.
            return std::nullopt;
    }
}

void setXpLook(Toolkit& toolkit, int scheme) { toolkit.setXpLook(xpLookColour(scheme)); }

}  // namespace quorrel::app
