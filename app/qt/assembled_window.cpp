/*
 * Connects every radio button, check box and push button in the main window's definition to the
 * handlers, so that each click passes that control's id to onControlClicked.
 */
#include "app/qt/assembled_window.h"

#include <QAbstractButton>

#include "app/main_window_definition.h"

namespace quorrel::app {

// handlers is built from toolkit, so toolkit must stay declared before handlers; the members are
// made in declaration order, beginning with the widget that toolkit drives.
AssembledWindow::AssembledWindow(StartupChecks& checks) : handlers(toolkit, checks) {
    for (const ControlDefinition& definition : mainWindowControls()) {
        const bool isButton = definition.kind == ControlKind::RadioButton ||
                              definition.kind == ControlKind::CheckBox ||
                              definition.kind == ControlKind::PushButton;
        if (isButton) {
            QObject::connect(widget.button(definition.id), &QAbstractButton::clicked, &widget,
                             [this, id = definition.id] { handlers.onControlClicked(id); });
        }
    }
}

}  // namespace quorrel::app
