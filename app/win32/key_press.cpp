#include "app/win32/key_press.h"

namespace quorrel::app {
namespace {

Key keyOf(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_TAB:
            return Key::Tab;
        case VK_LEFT:
            return Key::Left;
        case VK_RIGHT:
            return Key::Right;
        case VK_UP:
            return Key::Up;
        case VK_DOWN:
            return Key::Down;
        case VK_ESCAPE:
            return Key::Escape;
        case VK_RETURN:  // the keypad's Enter too, marked only as an extended key
            return Key::Enter;
        default:
            return Key::Other;
    }
}

bool held(int virtualKey) { return GetKeyState(virtualKey) < 0; }

}  // namespace

std::optional<KeyPress> keyPressOf(const MSG& message) {
    // With Alt held, Windows reports keys as system keys; the rules see them all the same.
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return std::nullopt;
    }
    return KeyPress{keyOf(message.wParam), held(VK_SHIFT), held(VK_CONTROL), held(VK_MENU)};
}

}  // namespace quorrel::app
