// The XP look: control frames drawn in the colour of a scheme.
#pragma once

#include <optional>

#include "app/toolkit.h"

namespace quorrel::app {

// The frame colour of schemes 1 to 3; none (the plain look) for every other value.
std::optional<Rgb> xpLookColour(int scheme);

// Switches the look of the window's controls, later ones included, to scheme.
void setXpLook(Toolkit& toolkit, int scheme);

}  // namespace quorrel::app
