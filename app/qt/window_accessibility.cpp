#include "app/qt/window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <mutex>

#include "app/qt/main_window_widget.h"

namespace quorrel::app {
namespace {

// Qt asks the factories once for each class of an object, its own first; the main window's is
// QWidget's, for it declares no class of its own to Qt's meta-object system.
QAccessibleInterface* accessibleMainWindow(const QString& className, QObject* object) {
    auto* window = dynamic_cast<MainWindowWidget*>(object);
    if (window == nullptr || className != QLatin1String("QWidget")) {
        return nullptr;
    }
    return new QAccessibleWidget(window, QAccessible::Window);
}

}  // namespace

void describeMainWindowToAssistiveTechnology() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(accessibleMainWindow); });
}

}  // namespace quorrel::app
