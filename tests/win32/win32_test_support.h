// Helpers for the tests of the Win32 window: message boxes seen from inside their modal loop,
// windows of other processes, key presses and pixels.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/win32/wide_text.h"

namespace quorrel::testing_support {

// Whether a window's class is name, as GetClassNameW reports it.
inline bool hasClass(HWND window, const wchar_t* name) {
    wchar_t buffer[64] = {};
    GetClassNameW(window, buffer, 64);
    return std::wstring_view(buffer) == name;
}

// The visible top-level windows of a process that are of class className.
inline std::vector<HWND> visibleWindowsOf(DWORD processId, const wchar_t* className) {
    struct Search {
        DWORD processId;
        const wchar_t* className;
        std::vector<HWND> found;
    } search{processId, className, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& state = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == state.processId && IsWindowVisible(window) &&
                hasClass(window, state.className)) {
                state.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The visible dialog box (a message box) of a process that has caption, if any.
inline HWND findDialog(DWORD processId, const std::wstring& caption) {
    for (HWND dialog : visibleWindowsOf(processId, L"#32770")) {
        if (app::windowText(dialog) == caption) {
            return dialog;
        }
    }
    return nullptr;
}

// The children of a window of class className, in creation order.
inline std::vector<HWND> childrenOf(HWND parent, const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto& state = *reinterpret_cast<Search*>(data);
            if (hasClass(window, state.className)) {
                state.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The message text of a message box: its longest static text (the icon is a static too).
inline std::wstring messageBoxText(HWND box) {
    std::wstring text;
    for (HWND label : childrenOf(box, L"Static")) {
        const std::wstring candidate = app::windowText(label);
        if (candidate.size() > text.size()) {
            text = candidate;
        }
    }
    return text;
}

// Waits until condition holds, dispatching this thread's messages meanwhile; false on timeout.
inline bool waitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
    return true;
}

// Calls inspect with the first message box this thread shows, from inside the box's own modal
// loop (a timer's callback); inspect must close the box.
inline void whenMessageBoxShows(std::function<void(HWND box)> inspect) {
    static std::function<void(HWND)> pending;
    pending = std::move(inspect);
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
        const std::vector<HWND> boxes =
            visibleWindowsOf(GetCurrentProcessId(), L"#32770");  // the dialog class
        if (boxes.empty() || !pending) {
            return;
        }
        KillTimer(nullptr, timer);
        const std::function<void(HWND)> inspectNow = std::move(pending);
        pending = nullptr;
        inspectNow(boxes.front());
    });
}

// Runs action once, when this thread's messages are next dispatched (by a message loop or by the
// window's event pump): it is a message posted to a window of its own, queued behind what waits.
inline void whenDispatched(std::function<void()> action) {
    static std::function<void()> pending;
    static const HWND runner = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam) -> LRESULT {
            if (message == WM_APP && pending) {
                const std::function<void()> actNow = std::move(pending);
                pending = nullptr;
                actNow();
                return 0;
            }
            return DefWindowProcW(window, message, wParam, lParam);
        };
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QuorrelTestRunner";
        RegisterClassW(&windowClass);
        return CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, windowClass.hInstance, nullptr);
    }();
    pending = std::move(action);
    PostMessageW(runner, WM_APP, 0, 0);
}

// The request to quit that is waiting in this thread's queue, after everything queued before it;
// none when there is none.
inline std::optional<int> takeQuitRequest() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            return static_cast<int>(message.wParam);
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return std::nullopt;
}

// Presses the box's OK button as a user would.
inline void pressOk(HWND box) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }

// Sets or clears the modifier keys as the thread's queue will report them: posted key messages
// carry no modifier state of their own.
inline void holdModifiers(bool shift, bool control = false) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = state[VK_LCONTROL] = control ? 0x80 : 0;
    SetKeyboardState(state);
}

// Posts a key press and its release to window, as the keyboard driver would queue them. An
// extended key is one of the duplicates on the keypad or by the arrows, the keypad's Enter
// among them.
inline void postKey(HWND window, UINT virtualKey, bool extended = false) {
    const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    const LPARAM down =
        1 | static_cast<LPARAM>(scanCode) << 16 | (extended ? LPARAM{1} << 24 : LPARAM{0});
    const LPARAM up = down | LPARAM{1} << 30 | LPARAM{1} << 31;
    PostMessageW(window, WM_KEYDOWN, virtualKey, down);
    PostMessageW(window, WM_KEYUP, virtualKey, up);
}

// A window's pixels as they are on the screen, its frame included.
inline std::vector<COLORREF> pixelsOf(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const HDC source = GetWindowDC(window);
    const HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    std::vector<COLORREF> pixels;
    const auto* data = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
        const std::uint32_t bgr = data[i];
        pixels.push_back(RGB(bgr >> 16 & 0xFF, bgr >> 8 & 0xFF, bgr & 0xFF));
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return pixels;
}

inline bool closeTo(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Whether some pixel of the window has colour, give or take tolerance in each channel.
inline bool hasPixelOf(HWND window, COLORREF colour, int tolerance = 6) {
    for (COLORREF pixel : pixelsOf(window)) {
        if (closeTo(pixel, colour, tolerance)) {
            return true;
        }
    }
    return false;
}

}  // namespace quorrel::testing_support
