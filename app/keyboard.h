// The window's keyboard rules: what a key press does before the focused control sees it.
#pragma once

#include <optional>

#include "app/control_id.h"

namespace quorrel::app {

enum class Key { Tab, Left, Right, Up, Down, Escape, Enter, Other };

struct KeyPress {
    Key key;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

enum class KeyEffect {
    PassToControl,  // the focused control handles the key as usual
    Swallow,        // nothing happens
    MoveFocus,      // the focus moves to target
    SelectMode,     // target, a radio button, is selected and clicked, then takes the focus
    CloseWindow,
};

struct KeyAction {
    KeyEffect effect;
    ControlId target{};
    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// focused is none when no control has the focus.
KeyAction keyAction(const KeyPress& press, std::optional<ControlId> focused);

}  // namespace quorrel::app
