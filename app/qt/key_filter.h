// The window-level keyboard filter: every key press for the main window passes the window's
// keyboard rules before the focused control sees it.
#pragma once

#include <QObject>

#include "app/main_window_handlers.h"
#include "app/qt/main_window_widget.h"

namespace quorrel::app {

class KeyFilter : public QObject {
  public:
    KeyFilter(MainWindowWidget& window, MainWindowHandlers& handlers);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    MainWindowWidget& window_;
    MainWindowHandlers& handlers_;
};

}  // namespace quorrel::app
