// The main window put together: the Win32 window, its toolkit, the handlers and their wiring.
#pragma once

#include <windows.h>

#include "app/main_window_handlers.h"
#include "app/win32/main_window.h"
#include "app/win32/win32_toolkit.h"

namespace quorrel::app {

struct AssembledWindow {
    AssembledWindow(HINSTANCE instance, StartupChecks& checks);

    MainWindow window;
    Win32Toolkit toolkit{window};
    MainWindowHandlers handlers;
};

// The program from start to end: the window created hidden, the created event, the window shown
// and the main loop. Returns the exit code: the created event's, or the one the loop ended with.
int runProgram(HINSTANCE instance, StartupChecks& checks, int showCommand);

}  // namespace quorrel::app
