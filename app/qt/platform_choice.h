// Choosing the Qt platform before the application starts.
#pragma once

#include <optional>
#include <string>

namespace quorrel::app {

// Prefers X11 (also XWayland inside a Wayland session) when DISPLAY is set and the user has not
// chosen a Qt platform: Wayland offers no always-on-top request. Returns why no window can be
// shown, when none can, so that the program can say so in one line instead of letting Qt abort.
std::optional<std::string> choosePlatform();

}  // namespace quorrel::app
