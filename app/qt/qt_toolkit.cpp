#include "app/qt/qt_toolkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QTextDocument>
#include <QWindow>

#include "app/qt/qt_text.h"
#include "app/qt/xp_look_style.h"

namespace quorrel::app {
namespace {

QMessageBox::Icon iconOf(std::uint32_t style) {
    switch (style & message_box_style::kIconMask) {
        case message_box_style::kIconHand:
            return QMessageBox::Critical;
        case message_box_style::kIconQuestion:
            return QMessageBox::Question;
        case message_box_style::kIconExclamation:
            return QMessageBox::Warning;
        case message_box_style::kIconAsterisk:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Without an icon, Qt 6.4's QMessageBox keeps a fixed 15-px spacer in the icon's column, and the
// grid's spacing after it: the text stands 32 px in from the box's edge instead of at the margin.
// Removing the spacer and, with nothing left to space out, the spacing puts it at the margin.
// The layout is rebuilt by setText and setIcon, so this comes after them.
void alignTextWithoutIcon(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (box.icon() != QMessageBox::NoIcon || grid == nullptr) {
        return;
    }
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        if (QSpacerItem* spacer = grid->itemAt(i)->spacerItem(); spacer != nullptr && column == 0) {
            grid->removeItem(spacer);
            delete spacer;
            grid->setHorizontalSpacing(0);
            return;
        }
    }
}

}  // namespace

std::u16string QtToolkit::boxText(ControlId box) {
    // The raw text, not toPlainText(), which would turn no-break spaces into spaces.
    QString text = window_.editBox(box)->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return withCrLfLineBreaks(text);
}

void QtToolkit::setBoxText(ControlId box, std::u16string_view text) {
    window_.editBox(box)->writeText(withLfLineBreaks(text));
}

void QtToolkit::setStacking(Stacking request) {
    switch (request) {
        case Stacking::TopMost:
            setStaysOnTop(true);
            break;
        case Stacking::NoTopMost:
            setStaysOnTop(false);
            // Else the window manager may leave the window below the active one.
            window_.raise();
            break;
        case Stacking::Top:
            window_.raise();
            break;
        case Stacking::Bottom:
            window_.lower();
            break;
    }
}

void QtToolkit::setStaysOnTop(bool on) {
    Qt::WindowFlags flags = window_.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (QWindow* native = window_.windowHandle()) {
        // setWindowFlags() would recreate a native window (a new one, unmapped, then activated);
        // changing the flags in place only changes the stacking.
        window_.overrideWindowFlags(flags);
        native->setFlags(flags);
    } else {
        window_.setWindowFlags(flags);
    }
}

void QtToolkit::showMessageBox(std::u16string_view text, std::u16string_view caption,
                               std::uint32_t style, Owner owner) {
    QMessageBox box(iconOf(style), withLfLineBreaks(caption), withLfLineBreaks(text),
                    QMessageBox::Ok, owner == Owner::MainWindow ? &window_ : nullptr);
    box.setTextFormat(Qt::PlainText);
    alignTextWithoutIcon(box);
    // Task-modal and system-modal alike block every window of the program; system-modal boxes
    // also stay on top. So does a box without an owner: it is all that its program shows, as
    // when a second copy refuses to run, and the window manager would open it under the first
    // copy's window when that one is always on top.
    box.setWindowModality(Qt::ApplicationModal);
    if ((style & message_box_style::kSystemModal) != 0 || owner == Owner::None) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    box.exec();
    // The owner takes the activation back, and with it the focus it had, as a Windows owner
    // does: without a window manager, or with one that leaves it, nothing would.
    if (box.parentWidget() != nullptr && window_.isOpen()) {
        window_.activateWindow();
    }
}

Owner QtToolkit::activeWindow() {
    return QApplication::activeWindow() == &window_ ? Owner::MainWindow : Owner::None;
}

void QtToolkit::processPendingEvents() { QCoreApplication::processEvents(); }

std::optional<ControlId> QtToolkit::focusedControl() {
    return window_.idOf(QApplication::focusWidget());
}

void QtToolkit::setFocus(ControlId control) {
    window_.control(control)->setFocus(Qt::TabFocusReason);
}

void QtToolkit::selectRadioButton(ControlId radioButton) {
    window_.button(radioButton)->setChecked(true);  // the group clears the other six
}

void QtToolkit::closeWindow() { window_.close(); }

bool QtToolkit::windowIsOpen() { return window_.isOpen(); }

void QtToolkit::setXpLook(std::optional<Rgb> frameColour) {
    if (frameColour) {
        QApplication::setStyle(
            new XpLookStyle(QColor(frameColour->red, frameColour->green, frameColour->blue)));
    } else {
        QApplication::setStyle(new PlainLookStyle);
    }
}

void QtToolkit::endProgram(int exitCode) { QCoreApplication::exit(exitCode); }

}  // namespace quorrel::app
