#include "app/keyboard.h"

#include <algorithm>

#include "app/main_window_definition.h"

namespace quorrel::app {
namespace {

// The control step places after focused in the Tab order, wrapping; from no control, Tab goes to
// the first and Shift+Tab to the last.
ControlId tabNeighbour(std::optional<ControlId> focused, int step) {
    const auto order = tabOrder();
    const auto count = static_cast<int>(order.size());
    const auto at = focused ? std::find(order.begin(), order.end(), *focused) : order.end();
    if (at == order.end()) {
        return step > 0 ? order.front() : order.back();
    }
    const int index = static_cast<int>(at - order.begin());
    return order[static_cast<std::size_t>((index + step + count) % count)];
}

ControlId neighbourMode(ConversionMode mode, int step) {
    const int next = (static_cast<int>(mode) - 1 + step + kModeCount) % kModeCount + 1;
    return radioButtonOf(static_cast<ConversionMode>(next));
}

}  // namespace

KeyAction keyAction(const KeyPress& press, std::optional<ControlId> focused) {
    const std::optional<ConversionMode> focusedMode = focused ? modeOf(*focused) : std::nullopt;
    switch (press.key) {
        case Key::Tab:
            return {KeyEffect::MoveFocus, tabNeighbour(focused, press.shift ? -1 : 1)};
        case Key::Escape:
            return {KeyEffect::CloseWindow};
        case Key::Right:
        case Key::Down:
            if (focusedMode) {
                return {KeyEffect::SelectMode, neighbourMode(*focusedMode, 1)};
            }
            break;
        case Key::Left:
        case Key::Up:
            if (focusedMode) {
                return {KeyEffect::SelectMode, neighbourMode(*focusedMode, -1)};
            }
            break;
        case Key::Enter:
            // Only the edit boxes take Enter, for a line break; the window has no default button.
            if (!focused || controlDefinition(*focused).kind != ControlKind::EditBox) {
                return {KeyEffect::Swallow};
            }
            break;
        case Key::Other:
            break;
    }
    return {KeyEffect::PassToControl};
}

}  // namespace quorrel::app
