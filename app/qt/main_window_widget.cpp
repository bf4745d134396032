#include "app/qt/main_window_widget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/main_window_definition.h"
#include "app/qt/painted_label.h"
#include "app/qt/qt_text.h"
#include "app/qt/window_accessibility.h"

namespace quorrel::app {
namespace {

// A multi-line box that wraps at its width and has no scroll bars; it scrolls with the caret,
// Enter inserts a line break, and a selection shows only while the box has the focus.
EditBox* createEditBox(QWidget* parent) {
    auto* box = new EditBox(parent);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    box->setTabChangesFocus(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    box->setPalette(palette);
    return box;
}

}  // namespace

MainWindowWidget::MainWindowWidget()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    // Before any accessible interface is made for the window, and kept for its life.
    describeMainWindowToAssistiveTechnology();
    setWindowTitle(qText(kProgramTitle));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    for (const ControlDefinition& definition : mainWindowControls()) {
        QWidget* parent = definition.parent ? control(*definition.parent) : this;
        QWidget* widget = createControl(definition.id, parent);
        widget->setObjectName(qText(definition.name));
        widget->setGeometry(definition.x, definition.y, definition.width, definition.height);
        widget->setFocusPolicy(definition.tabStop ? Qt::StrongFocus : Qt::NoFocus);
        controls_[static_cast<std::size_t>(definition.id)] = widget;
    }
    const auto order = tabOrder();
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        setTabOrder(control(order[i]), control(order[i + 1]));
    }
    // A label's buddy is the box it names: a screen reader says the label's text for the box.
    for (const ControlDefinition& definition : mainWindowControls()) {
        if (const std::optional<ControlId> labelled = labelledControl(definition.id)) {
            static_cast<PaintedLabel*>(control(definition.id))->setBuddy(control(*labelled));
        }
    }
}

QWidget* MainWindowWidget::createControl(ControlId id, QWidget* parent) {
    const ControlDefinition& definition = controlDefinition(id);
    const QString text = qText(definition.text);
    switch (definition.kind) {
        case ControlKind::Label:
            return new PaintedLabel(text, parent);
        case ControlKind::EditBox:
            return createEditBox(parent);
        case ControlKind::GroupBox:
            return new QGroupBox(text, parent);
        case ControlKind::RadioButton:
            return new QRadioButton(text, parent);  // siblings: one exclusive group
        case ControlKind::CheckBox: {
            auto* checkBox = new QCheckBox(text, parent);
            checkBox->setChecked(true);
            return checkBox;
        }
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, parent);
            button->setAutoDefault(false);
            return button;
        }
    }
    return nullptr;
}

EditBox* MainWindowWidget::editBox(ControlId id) const {
    return static_cast<EditBox*>(control(id));
}

QAbstractButton* MainWindowWidget::button(ControlId id) const {
    return qobject_cast<QAbstractButton*>(control(id));
}

std::optional<ControlId> MainWindowWidget::idOf(const QWidget* widget) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        // The edit boxes take the focus on their viewport's behalf.
        if (controls_[i] == widget ||
            (widget != nullptr && controls_[i] == widget->parentWidget() &&
             qobject_cast<const QPlainTextEdit*>(controls_[i]))) {
            return static_cast<ControlId>(i);
        }
    }
    return std::nullopt;
}

void MainWindowWidget::closeEvent(QCloseEvent* event) {
    open_ = false;
    event->accept();
}

}  // namespace quorrel::app
