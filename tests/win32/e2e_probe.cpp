// What the end-to-end script cannot do with X input alone, done from inside Wine: puts a text on
// the clipboard for a paste, says where the running program's window has its client area, reads
// a control's text out of it, as the system passes WM_GETTEXT between processes, and tells
// whether a message box stands above it.
//
//   quorrel_e2e_probe set-clipboard FILE   the UTF-8 text of FILE, as Unicode text
//   quorrel_e2e_probe client-origin        "X Y" of the main window's client area on the screen
//   quorrel_e2e_probe text N               control N of the window's table, as UTF-8
//   quorrel_e2e_probe box-above            exits 0 when a visible message box of another
//                                          program stands above the main window and stays above
//                                          every window (always on top)

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/main_window_definition.h"
#include "app/win32/main_window.h"
#include "app/win32/wide_text.h"
#include "app/win32/win32_startup_checks.h"

namespace {

using quorrel::app::MainWindow;

int fail(const char* message) {
    std::fprintf(stderr, "quorrel_e2e_probe: %s\n", message);
    return 1;
}

int setClipboard(const char* path) {
    const std::optional<std::string> utf8 =
        quorrel::app::readWholeFile(quorrel::app::wideText(path));
    if (!utf8) {
        return fail("cannot read the file");
    }
    const std::wstring text = quorrel::app::wideText(*utf8);
    const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) {
        return fail("out of memory");
    }
    std::memcpy(GlobalLock(memory), text.c_str(), size);
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        return fail("cannot open the clipboard");
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    return set ? 0 : fail("cannot set the clipboard's text");
}

int clientOrigin(HWND window) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("%ld %ld\n", origin.x, origin.y);
    return 0;
}

int controlText(HWND window, int index) {
    if (index < 0 || index >= quorrel::app::kControlCount) {
        return fail("no such control");
    }
    // The group box's ten controls are its children, not the window's: search them all.
    std::pair<int, HWND> search(MainWindow::kFirstControlId + index, nullptr);
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto& found = *reinterpret_cast<std::pair<int, HWND>*>(data);
            if (GetDlgCtrlID(child) == found.first) {
                found.second = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    const HWND control = search.second;
    if (control == nullptr) {
        return fail("the control is missing");
    }
    // GetWindowTextW does not ask another process's control; WM_GETTEXT does.
    const auto length = static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return 0;
}

// Whether a visible dialog box of another process than window's stands above window in the
// stacking order and is always on top.
bool boxAbove(HWND window) {
    DWORD windowProcess = 0;
    GetWindowThreadProcessId(window, &windowProcess);
    for (HWND above = GetWindow(window, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
        wchar_t className[16] = {};
        GetClassNameW(above, className, 16);
        DWORD process = 0;
        GetWindowThreadProcessId(above, &process);
        if (IsWindowVisible(above) && std::wstring_view(className) == L"#32770" &&
            process != windowProcess) {
            return (GetWindowLongPtrW(above, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        }
    }
    return false;
}

// The shown main window: a copy that is refused has one too, hidden, until it ends.
HWND shownMainWindow() {
    for (HWND window = FindWindowExW(nullptr, nullptr, MainWindow::kClassName, nullptr);
         window != nullptr;
         window = FindWindowExW(nullptr, window, MainWindow::kClassName, nullptr)) {
        if (IsWindowVisible(window)) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // Bytes as they are: a box's CR LF stays, and no CR joins the script's own line ends.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "set-clipboard" && argc == 3) {
        return setClipboard(argv[2]);
    }
    const HWND window = shownMainWindow();
    if (command == "client-origin" && argc == 2) {
        return window != nullptr ? clientOrigin(window) : fail("no window");
    }
    if (command == "text" && argc == 3) {
        return window != nullptr ? controlText(window, std::atoi(argv[2])) : fail("no window");
    }
    if (command == "box-above" && argc == 2) {
        return window != nullptr ? (boxAbove(window) ? 0 : 1) : fail("no window");
    }
    return fail("usage: set-clipboard FILE | client-origin | text N | box-above");
}
