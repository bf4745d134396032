// The main window put together: widgets, the Qt toolkit, the handlers and their wiring.
#pragma once

#include "app/main_window_handlers.h"
#include "app/qt/key_filter.h"
#include "app/qt/main_window_widget.h"
#include "app/qt/qt_toolkit.h"

namespace quorrel::app {

struct AssembledWindow {
    explicit AssembledWindow(StartupChecks& checks);

    MainWindowWidget widget;
    QtToolkit toolkit{widget};
    MainWindowHandlers handlers;
    KeyFilter keys{widget, handlers};
};

}  // namespace quorrel::app
