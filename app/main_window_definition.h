// The main window's definition: its properties and every control's, as data.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/control_id.h"
#include "convert/conversion_mode.h"

namespace quorrel::app {

enum class ControlKind { Label, EditBox, GroupBox, RadioButton, CheckBox, PushButton };

struct ControlDefinition {
    ControlId id;
    std::string_view name;  // the control's object name, UTF-8
    ControlKind kind;
    std::optional<ControlId> parent;  // none: the window itself
    int x, y, width, height;          // from the top left of the parent's client area
    std::string_view text;            // UTF-8
    bool tabStop;
};

inline constexpr std::string_view kProgramTitle = "Quorrel";  // also the window's caption
inline constexpr int kWindowWidth = 558;                      // frame and caption included
inline constexpr int kWindowHeight = 522;

std::span<const ControlDefinition> mainWindowControls();
const ControlDefinition& controlDefinition(ControlId id);

// The order in which Tab moves the focus.
std::span<const ControlId> tabOrder();

// The control a label names, for a screen reader: each label the edit box below it. A label
// comes just before its box in the table.
std::optional<ControlId> labelledControl(ControlId label);
std::optional<ControlId> labelOf(ControlId control);

// The seven radio buttons in mode order, and the mode each one runs.
ControlId radioButtonOf(ConversionMode mode);
std::optional<ConversionMode> modeOf(ControlId radioButton);

}  // namespace quorrel::app
