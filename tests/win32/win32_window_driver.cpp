/*
 * Implements the test window driver on Win32 by building the application's assembled window in
 * this process and driving it with the messages that clicks and keys make. Input goes to a control
 * looked up by id or to the focused one, and pump() then dispatches it through the toolkit's event
 * processing; queries read the state back with Win32 calls. Message boxes are reached from inside
 * their own modal loop and wrapped in Win32ShownMessageBox. The destructor releases held
 * modifiers, destroys the window and drains the quit request that the destruction queues.
 */
#include "win32_window_driver.h"

#include <psapi.h>

#include <cstring>

#include "app/win32/screen_dpi.h"
#include "app/win32/wide_text.h"
#include "win32_test_support.h"

namespace quorrel::testing_support {
namespace {

// Turns edge coordinates into position and size: {10, 20, 110, 70} gives x 10, y 20, width 100,
// height 50.
Rect rectOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

UINT virtualKeyOf(UserKey key) {
    switch (key) {
        case UserKey::Tab:
            return VK_TAB;
        case UserKey::Left:
            return VK_LEFT;
        case UserKey::Right:
            return VK_RIGHT;
        case UserKey::Up:
            return VK_UP;
        case UserKey::Down:
            return VK_DOWN;
        case UserKey::Escape:
            return VK_ESCAPE;
        // Both map to VK_RETURN; press() tells the keypad's Enter apart by the extended-key bit it
        // sets for it.
        case UserKey::Enter:
        case UserKey::KeypadEnter:
            return VK_RETURN;
        case UserKey::Space:
            return VK_SPACE;
        case UserKey::A:
            return 'A';
        case UserKey::V:
            return 'V';
        case UserKey::Z:
            return 'Z';
    }
    // Reached only for a value outside the enumeration; 0 is then posted as the key.
    return 0;
}

// Puts a text on the clipboard, as another program's copy would.
void putOnClipboard(std::u16string_view text) {
    // One unit more than the text, for the terminating null that CF_UNICODETEXT needs: "ab" takes
    // 6 bytes.
    const std::size_t size = (text.size() + 1) * sizeof(char16_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    auto* bytes = static_cast<char16_t*>(GlobalLock(memory));
    std::memcpy(bytes, text.data(), text.size() * sizeof(char16_t));
    bytes[text.size()] = u'\0';
    GlobalUnlock(memory);
    // Once SetClipboardData takes memory, the clipboard owns it, so it is not freed here.
    OpenClipboard(nullptr);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// window is the main window, or nullptr once that is closed, in which case isOwnedByTheWindow
// reports false.
class Win32ShownMessageBox : public ShownMessageBox {
  public:
    Win32ShownMessageBox(HWND box, HWND window) : box_(box), window_(window) {}
    std::u16string caption() override { return app::utf16Text(app::windowText(box_)); }
    std::u16string text() override { return app::utf16Text(messageBoxText(box_)); }
    int buttonCount() override { return static_cast<int>(childrenOf(box_, L"Button").size()); }
    bool isOwnedByTheWindow() override {
        return window_ != nullptr && GetWindow(box_, GW_OWNER) == window_;
    }
    bool staysOnTop() override {
        return (GetWindowLongPtrW(box_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    // Posted rather than sent, so the key takes effect only when the box's modal loop dispatches
    // it.
    void pressEscape() override { postKey(GetDlgItem(box_, IDOK), VK_ESCAPE); }
    void pressOk() override { testing_support::pressOk(box_); }

  private:
    HWND box_;
    HWND window_;
};

}  // namespace

Win32WindowDriver::Win32WindowDriver(app::StartupChecks& checks)
    : window_(std::make_unique<app::AssembledWindow>(GetModuleHandleW(nullptr), checks)) {}

// takeQuitRequest must follow reset, since destroying the window is what queues the request;
// anything queued before it is dispatched on the way.
Win32WindowDriver::~Win32WindowDriver() {
    holdModifiers(false);
    window_.reset();
    takeQuitRequest();
}

std::optional<int> Win32WindowDriver::start() {
    // A value here is the exit code of a startup that ended the program; the window is then never
    // shown.
    if (const std::optional<int> exitCode = window_->handlers.onMainWindowCreated()) {
        return exitCode;
    }
    window_->window.show(SW_SHOWNORMAL);
    // The show's own messages are handled before the test acts.
    pump();
    return std::nullopt;
}

// The click's handler runs inside BM_CLICK; nothing else is dispatched, so that an event
// processed during the click is one the handler processed.
void Win32WindowDriver::click(ControlId id) { SendMessageW(control(id), BM_CLICK, 0, 0); }

void Win32WindowDriver::press(UserKey key, Held held) {
    // The modifiers stay held through pump() so the window's keyboard rules see them while the key
    // is handled, and are released afterwards.
    holdModifiers(held == Held::Shift, held == Held::Ctrl);
    postKey(GetFocus(), virtualKeyOf(key), key == UserKey::KeypadEnter);
    pump();
    holdModifiers(false);
}

void Win32WindowDriver::type(ControlId id, std::u16string_view text) {
    SetFocus(control(id));
    // The caret goes to the end so the typed text appends: with "12" in the box, end is 2 and
    // typing "3" gives "123".
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(control(id)));
    SendMessageW(control(id), EM_SETSEL, end, static_cast<LPARAM>(end));
    for (const char16_t unit : text) {
        // One message per UTF-16 unit, so a surrogate pair goes as two messages.
        PostMessageW(control(id), WM_CHAR, unit, 1);
    }
    pump();
}

void Win32WindowDriver::pasteOver(ControlId id, std::u16string_view text) {
    putOnClipboard(text);
    SetFocus(control(id));
    // Selecting everything makes the Ctrl+V paste replace the whole text.
    SendMessageW(control(id), EM_SETSEL, 0, -1);
    press(UserKey::V, Held::Ctrl);
}

void Win32WindowDriver::setFocus(ControlId id) { SetFocus(control(id)); }

void Win32WindowDriver::setText(ControlId id, std::u16string_view text) {
    SetWindowTextW(control(id), app::wideText(text).c_str());
}

std::u16string Win32WindowDriver::text(ControlId id) {
    return app::utf16Text(app::windowText(control(id)));
}

std::optional<ControlId> Win32WindowDriver::focus() { return window_->window.idOf(GetFocus()); }

bool Win32WindowDriver::isChecked(ControlId id) {
    return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::u16string Win32WindowDriver::caption() { return app::utf16Text(app::windowText(main())); }

bool Win32WindowDriver::isShown() { return IsWindow(main()) && IsWindowVisible(main()); }

bool Win32WindowDriver::staysOnTop() {
    return (GetWindowLongPtrW(main(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// A task-modal box disables the windows of the thread, and a disabled window gets no input.
bool Win32WindowDriver::takesInput() { return IsWindowEnabled(main()) != 0; }

Rect Win32WindowDriver::frame() {
    RECT rect;
    GetWindowRect(main(), &rect);
    return rectOf(rect);
}

Rect Win32WindowDriver::geometry(ControlId id) {
    RECT rect;
    GetWindowRect(control(id), &rect);
    // The screen rectangle's two corners are mapped as two POINTs into the parent's client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(control(id)), reinterpret_cast<POINT*>(&rect), 2);
    return rectOf(rect);
}

std::optional<ControlId> Win32WindowDriver::parentOf(ControlId id) {
    return window_->window.idOf(GetParent(control(id)));
}

bool Win32WindowDriver::isVisible(ControlId id) { return IsWindowVisible(control(id)) != 0; }

bool Win32WindowDriver::isEnabled(ControlId id) { return IsWindowEnabled(control(id)) != 0; }

bool Win32WindowDriver::takesFocusByTab(ControlId id) {
    return (GetWindowLongPtrW(control(id), GWL_STYLE) & WS_TABSTOP) != 0;
}

Rect Win32WindowDriver::availableArea() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The primary monitor, the one holding point (0, 0); its work area leaves out what the taskbar
    // takes.
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return rectOf(monitor.rcWork);
}

// As Windows has it for the window, not as the window believes.
int Win32WindowDriver::dpi() { return app::dpiOf(main()); }

void Win32WindowDriver::whenMessageBoxShows(std::function<void(ShownMessageBox&)> inspect) {
    testing_support::whenMessageBoxShows([this, inspect](HWND box) {
        // The main window is passed only while it is open, so a box shown after closing reports no
        // owner.
        Win32ShownMessageBox shown(box, window_->window.isOpen() ? main() : nullptr);
        inspect(shown);
    });
}

bool Win32WindowDriver::messageBoxIsShowing() {
    // Any visible window of the dialog class in this process counts, not only a message box.
    return !visibleWindowsOf(GetCurrentProcessId(), L"#32770").empty();
}

void Win32WindowDriver::whenEventsAreProcessed(std::function<void()> action) {
    whenDispatched(std::move(action));
}

std::size_t Win32WindowDriver::memoryInUse() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    // In bytes; stays 0 if the query fails, the counters being zeroed first.
    return counters.WorkingSetSize;
}

std::unique_ptr<WindowDriver> makeWindowDriver(app::StartupChecks& checks) {
    return std::make_unique<Win32WindowDriver>(checks);
}

}  // namespace quorrel::testing_support
