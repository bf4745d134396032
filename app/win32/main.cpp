// quorrel.exe: the window.

#include <windows.h>

#include <exception>
#include <new>
#include <string>

#include "app/win32/assembled_window.h"
#include "app/win32/wide_text.h"
#include "app/win32/win32_startup_checks.h"

namespace {

// A program without a console says why it cannot start in a box.
int failedToStart(const std::wstring& reason) {
    // The reason follows a fixed prefix; the box has no owner, since the main window may not exist
    // yet.
    MessageBoxW(nullptr, (L"Quorrel 无法运行：" + reason).c_str(), L"Quorrel",
                MB_OK | MB_ICONHAND | MB_TASKMODAL);
    return 1;
}

}  // namespace

// Any exception escaping startup, window creation or the message loop ends in that box and exit
// code 1. bad_alloc is caught first, so a fixed text is shown instead of converting what().
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    using namespace quorrel::app;
    try {
        Win32StartupChecks checks;
        return runProgram(instance, checks, showCommand);
    } catch (const std::bad_alloc&) {
        return failedToStart(L"内存不足。");
    } catch (const std::exception& error) {
        // what() is read as UTF-8.
        return failedToStart(wideText(error.what()));
    } catch (...) {
        return failedToStart(L"内部错误。");
    }
}
