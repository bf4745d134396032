#include "app/win32/win32_toolkit.h"

#include <optional>
#include <string_view>

#include "app/main_window_definition.h"
#include "app/win32/key_press.h"
#include "app/win32/wide_text.h"

namespace quorrel::app {
namespace {

namespace style = message_box_style;

// The handlers pass MessageBoxW's own style bits.
static_assert(style::kOk == MB_OK && style::kIconHand == MB_ICONHAND &&
              style::kIconQuestion == MB_ICONQUESTION &&
              style::kIconExclamation == MB_ICONEXCLAMATION &&
              style::kIconAsterisk == MB_ICONASTERISK && style::kIconMask == MB_ICONMASK &&
              style::kSystemModal == MB_SYSTEMMODAL && style::kTaskModal == MB_TASKMODAL);

constexpr int kFailureExitCode = 1;

// While it lives, every dialog box this thread activates, a message box among them, is put above
// every window, as MB_TOPMOST asks of Windows: Wine 8 ignores that flag.
class TopMostDialogs {
  public:
    TopMostDialogs() : hook_(SetWindowsHookExW(WH_CBT, onEvent, nullptr, GetCurrentThreadId())) {}
    ~TopMostDialogs() {
        if (hook_ != nullptr) {
            UnhookWindowsHookEx(hook_);
        }
    }
    TopMostDialogs(const TopMostDialogs&) = delete;
    TopMostDialogs& operator=(const TopMostDialogs&) = delete;

  private:
    static LRESULT CALLBACK onEvent(int code, WPARAM wParam, LPARAM lParam) {
        const auto window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        if (code == HCBT_ACTIVATE && GetClassNameW(window, className, 16) > 0 &&
            std::wstring_view(className) == L"#32770") {
            SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK hook_;
};

HWND insertAfterFor(Stacking request) {
    switch (request) {
        case Stacking::Top:
            return HWND_TOP;
        case Stacking::Bottom:
            return HWND_BOTTOM;
        case Stacking::TopMost:
            return HWND_TOPMOST;
        case Stacking::NoTopMost:
            return HWND_NOTOPMOST;
    }
    return HWND_TOP;
}

}  // namespace

std::u16string Win32Toolkit::boxText(ControlId box) {
    // An edit box holds its line breaks as CR LF pairs, the form the interface carries.
    return utf16Text(windowText(window_.control(box)));
}

void Win32Toolkit::setBoxText(ControlId box, std::u16string_view text) {
    SetWindowTextW(window_.control(box), wideText(text).c_str());
}

void Win32Toolkit::setStacking(Stacking request) {
    SetWindowPos(window_.handle(), insertAfterFor(request), 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void Win32Toolkit::showMessageBox(std::u16string_view text, std::u16string_view caption,
                                  std::uint32_t style, Owner owner) {
    const HWND ownerWindow =
        owner == Owner::MainWindow && window_.isOpen() ? window_.handle() : nullptr;
    // A box without an owner stays above every window, as a system-modal one does: it is all
    // its program shows, as when a second copy refuses to run, and it would open under the first
    // copy's window, which is always on top. An owned box stays above its owner anyway.
    const bool topMost = ownerWindow == nullptr || (style & MB_SYSTEMMODAL) != 0;
    const std::optional<TopMostDialogs> keepOnTop =
        topMost ? std::optional<TopMostDialogs>(std::in_place) : std::nullopt;
    MessageBoxW(ownerWindow, wideText(text).c_str(), wideText(caption).c_str(),
                style | (topMost ? MB_TOPMOST : 0));
}

Owner Win32Toolkit::activeWindow() {
    return window_.isOpen() && GetActiveWindow() == window_.handle() ? Owner::MainWindow
                                                                     : Owner::None;
}

void Win32Toolkit::processPendingEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The quit request belongs to the main loop: put it back and stop here.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

std::optional<ControlId> Win32Toolkit::focusedControl() { return window_.idOf(GetFocus()); }

void Win32Toolkit::setFocus(ControlId control) { SetFocus(window_.control(control)); }

void Win32Toolkit::selectRadioButton(ControlId radioButton) {
    // BM_SETCHECK raises no click, and clears no other button by itself.
    for (int mode = 1; mode <= kModeCount; ++mode) {
        const ControlId button = radioButtonOf(static_cast<ConversionMode>(mode));
        SendMessageW(window_.control(button), BM_SETCHECK,
                     button == radioButton ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void Win32Toolkit::closeWindow() {
    if (window_.isOpen()) {
        SendMessageW(window_.handle(), WM_CLOSE, 0, 0);
    }
}

bool Win32Toolkit::windowIsOpen() { return window_.isOpen(); }

void Win32Toolkit::setXpLook(std::optional<Rgb> frameColour) {
    frames_.set(frameColour, window_.isOpen() ? window_.handle() : nullptr);
}

void Win32Toolkit::endProgram(int exitCode) {
    // Closing the window later posts its own quit request, with the same code.
    window_.setExitCode(exitCode);
    PostQuitMessage(exitCode);
}

void Win32Toolkit::dispatch(const MSG& message) {
    if (keyRulesTake(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int Win32Toolkit::runMessageLoop() {
    MSG message;
    while (true) {
        const BOOL result = GetMessageW(&message, nullptr, 0, 0);
        if (result == 0) {
            return static_cast<int>(message.wParam);
        }
        if (result == -1) {
            return kFailureExitCode;
        }
        dispatch(message);
    }
}

bool Win32Toolkit::keyRulesTake(const MSG& message) {
    const std::optional<KeyPress> press = keyPressOf(message);
    if (!press || !keyRules_ || !window_.isOpen()) {
        return false;
    }
    // Only the main window's own keys: a message box's keys are its own.
    const HWND main = window_.handle();
    if (message.hwnd != main && !IsChild(main, message.hwnd)) {
        return false;
    }
    return keyRules_(*press);
}

}  // namespace quorrel::app
