#include "app/qt/assembled_window.h"

#include <QAbstractButton>

#include "app/main_window_definition.h"

namespace quorrel::app {

AssembledWindow::AssembledWindow(StartupChecks& checks) : handlers(toolkit, checks) {
    const auto onClick = [&](ControlId id, auto handler) {
        QObject::connect(widget.button(id), &QAbstractButton::clicked, &widget, handler);
    };
    for (int mode = 1; mode <= kModeCount; ++mode) {
        const auto conversion = static_cast<ConversionMode>(mode);
        onClick(radioButtonOf(conversion),
                [this, conversion] { handlers.onModeClicked(conversion); });
    }
    onClick(ControlId::AlwaysOnTopCheckBox, [this] { handlers.onAlwaysOnTopClicked(); });
    onClick(ControlId::DeleteSpacesButton, [this] { handlers.onDeleteSpacesClicked(); });
    onClick(ControlId::HelpButton, [this] { handlers.onHelpClicked(); });
}

}  // namespace quorrel::app
