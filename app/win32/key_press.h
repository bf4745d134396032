// Key messages as the window's keyboard rules see them.
#pragma once

#include <windows.h>

#include <optional>

#include "app/keyboard.h"

namespace quorrel::app {

// The key press a WM_KEYDOWN or WM_SYSKEYDOWN carries, with the modifiers held as the thread's
// queue saw them; none for every other message.
std::optional<KeyPress> keyPressOf(const MSG& message);

}  // namespace quorrel::app
