#include "app/qt/key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace quorrel::app {
namespace {

KeyPress keyPressOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    KeyPress press{Key::Other, modifiers.testFlag(Qt::ShiftModifier),
                   modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier)};
    switch (event.key()) {
        case Qt::Key_Backtab:
            press.shift = true;
            press.key = Key::Tab;
            break;
        case Qt::Key_Tab:
            press.key = Key::Tab;
            break;
        case Qt::Key_Left:
            press.key = Key::Left;
            break;
        case Qt::Key_Right:
            press.key = Key::Right;
            break;
        case Qt::Key_Up:
            press.key = Key::Up;
            break;
        case Qt::Key_Down:
            press.key = Key::Down;
            break;
        case Qt::Key_Escape:
            press.key = Key::Escape;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            press.key = Key::Enter;
            break;
        default:
            break;
    }
    return press;
}

}  // namespace

KeyFilter::KeyFilter(MainWindowWidget& window, MainWindowHandlers& handlers)
    : window_(window), handlers_(handlers) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // A key press goes first to the focused widget and may then travel up to its parents; the
    // rules are asked once, at the first stop, and only for the main window's own keys.
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr || first->window() != &window_) {
        first = &window_;
    }
    if (watched != first) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (handlers_.onKeyPressed(keyPressOf(*key))) {
        return true;
    }
    // Shift+Enter would put a soft line separator (U+2028) into the box; in an edit box every
    // Enter is a line break.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && qobject_cast<QPlainTextEdit*>(first) != nullptr) {
        key->setModifiers(key->modifiers() & ~Qt::ShiftModifier);
    }
    return false;
}

}  // namespace quorrel::app
