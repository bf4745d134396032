#include "app/win32/assembled_window.h"

#include <commctrl.h>

namespace quorrel::app {

AssembledWindow::AssembledWindow(HINSTANCE instance, StartupChecks& checks)
    : window(instance), handlers(toolkit, checks) {
    window.onClicked = [this](ControlId id) { handlers.onControlClicked(id); };
    toolkit.setKeyRules([this](const KeyPress& press) { return handlers.onKeyPressed(press); });
}

int runProgram(HINSTANCE instance, StartupChecks& checks, int showCommand) {
    // The common controls of version 6, which the manifest asks for, draw in the visual style.
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    AssembledWindow assembled(instance, checks);  // created hidden
    if (const std::optional<int> exitCode = assembled.handlers.onMainWindowCreated()) {
        return *exitCode;
    }
    assembled.window.show(showCommand);
    return assembled.toolkit.runMessageLoop();
}

}  // namespace quorrel::app
