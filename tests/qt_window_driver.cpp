/*
 * Implements the shared WindowDriver on Qt's assembled window. Actions become QTest key and mouse
 * events, sent to the named control or to the focus widget, and queries read the widgets' state.
 * Line breaks are changed on the way in and on the way out, so that tests see CRLF text. A message
 * box is found by a 5 ms timer that polls for the active modal widget, so the inspection runs in
 * whatever event loop is running while the box shows. Memory in use comes from /proc/self/statm.
 */
#include "qt_window_driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <fstream>

#include "app/qt/painted_label.h"
#include "app/qt/qt_text.h"
#include "app/qt/window_placement.h"

namespace quorrel::testing_support {
namespace {

// Copies x, y, width and height, in that order, into the driver's Rect.
Rect rectOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// Text reaches Qt through app::withLfLineBreaks, the counterpart of the withCrLfLineBreaks that
// text() and the message box use on the way back.
QString qString(std::u16string_view text) { return app::withLfLineBreaks(text); }

// Shift+Tab maps to Key_Backtab, the key Qt reports for it. Enter maps to Key_Return and
// KeypadEnter to Key_Enter, so the two stay apart. A value outside the switch gives Key_unknown.
int qtKey(UserKey key, Held held) {
    switch (key) {
        case UserKey::Tab:
            return held == Held::Shift ? Qt::Key_Backtab : Qt::Key_Tab;
        case UserKey::Left:
            return Qt::Key_Left;
        case UserKey::Right:
            return Qt::Key_Right;
        case UserKey::Up:
            return Qt::Key_Up;
        case UserKey::Down:
            return Qt::Key_Down;
        case UserKey::Escape:
            return Qt::Key_Escape;
        case UserKey::Enter:
            return Qt::Key_Return;
        case UserKey::KeypadEnter:
            return Qt::Key_Enter;
        case UserKey::Space:
            return Qt::Key_Space;
        case UserKey::A:
            return Qt::Key_A;
        case UserKey::V:
            return Qt::Key_V;
        case UserKey::Z:
            return Qt::Key_Z;
    }
    return Qt::Key_unknown;
}

// Only Shift and Ctrl map to modifiers, and Nothing falls through to NoModifier.
Qt::KeyboardModifiers modifiersOf(Held held) {
    switch (held) {
        case Held::Shift:
            return Qt::ShiftModifier;
        case Held::Ctrl:
            return Qt::ControlModifier;
        case Held::Nothing:
            break;
    }
    return Qt::NoModifier;
}

// Holds references to the box and the window, so it is usable only while the box exists, inside
// the inspect callback. pressOk clicks the first entry of buttons().
class QtShownMessageBox : public ShownMessageBox {
  public:
    QtShownMessageBox(QMessageBox& box, const QWidget& window) : box_(box), window_(window) {}
    std::u16string caption() override { return box_.windowTitle().toStdU16String(); }
    std::u16string text() override { return app::withCrLfLineBreaks(box_.text()); }
    int buttonCount() override { return static_cast<int>(box_.buttons().size()); }
    // Owned means the box's parent widget is the window itself, not some other widget.
    bool isOwnedByTheWindow() override { return box_.parentWidget() == &window_; }
    bool staysOnTop() override { return box_.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
    void pressEscape() override { QTest::keyClick(&box_, Qt::Key_Escape); }
    void pressOk() override { QTest::mouseClick(box_.buttons().front(), Qt::LeftButton); }

  private:
    QMessageBox& box_;
    const QWidget& window_;
};

// Notes whether a mouse button was pressed on the widget it watches.
class PressWatch : public QObject {
  public:
    bool pressed = false;

  protected:
    // Returns false so that the event still reaches the window. pressed stays true once any press
    // has been seen.
    bool eventFilter(QObject*, QEvent* event) override {
        pressed = pressed || event->type() == QEvent::MouseButtonPress;
        return false;
    }
};

}  // namespace

// Closes the window so that no shown window carries over into the next test.
QtWindowDriver::~QtWindowDriver() { window_.widget.close(); }

// An exit code from onMainWindowCreated is passed on and the window is never shown. Otherwise
// focus goes to TraditionalToSimplifiedMode before the window shows centred. A window that never
// becomes active records a test failure, yet start still returns nullopt.
std::optional<int> QtWindowDriver::start() {
    if (const std::optional<int> exitCode = window_.handlers.onMainWindowCreated()) {
        return exitCode;
    }
    widget(ControlId::TraditionalToSimplifiedMode)->setFocus();
    app::showCentred(window_.widget);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_.widget));
    return std::nullopt;
}

void QtWindowDriver::click(ControlId id) { QTest::mouseClick(button(id), Qt::LeftButton); }

// The key goes to the focus widget, or to the window when nothing has focus, so a key pressed
// before any focus is set still arrives.
void QtWindowDriver::press(UserKey key, Held held) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &window_.widget,
                    static_cast<Qt::Key>(qtKey(key, held)), modifiersOf(held));
}

// Moving the cursor to the end makes typed text add to what the box holds rather than land at an
// earlier cursor.
void QtWindowDriver::type(ControlId id, std::u16string_view text) {
    box(id)->setFocus();
    box(id)->moveCursor(QTextCursor::End);
    QTest::keyClicks(box(id), qString(text));
}

// Replaces everything in the box through the clipboard and Ctrl+V, so the box's own paste handling
// runs. This overwrites the application clipboard.
void QtWindowDriver::pasteOver(ControlId id, std::u16string_view text) {
    QGuiApplication::clipboard()->setText(qString(text));
    box(id)->setFocus();
    box(id)->selectAll();
    QTest::keyClick(box(id), Qt::Key_V, Qt::ControlModifier);
}

void QtWindowDriver::setFocus(ControlId id) { widget(id)->setFocus(); }

// Writes through the box's writeText with no key events, unlike type and pasteOver.
void QtWindowDriver::setText(ControlId id, std::u16string_view text) {
    box(id)->writeText(qString(text));
}

// Tries each widget kind in turn: plain text edit, with CRLF line breaks; painted label; group box
// title. A control of none of these kinds is read as a button.
std::u16string QtWindowDriver::text(ControlId id) {
    QWidget* control = widget(id);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        return app::withCrLfLineBreaks(edit->toPlainText());
    }
    if (auto* label = dynamic_cast<app::PaintedLabel*>(control)) {
        return label->text().toStdU16String();
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        return group->title().toStdU16String();
    }
    return button(id)->text().toStdU16String();
}

std::optional<ControlId> QtWindowDriver::focus() {
    return window_.widget.idOf(QApplication::focusWidget());
}

bool QtWindowDriver::isChecked(ControlId id) { return button(id)->isChecked(); }

std::u16string QtWindowDriver::caption() { return window_.widget.windowTitle().toStdU16String(); }

bool QtWindowDriver::isShown() { return window_.widget.isVisible(); }

// The native window's flags are preferred once it exists, since those are what the platform window
// carries. Before the window is created, the widget's own flags answer.
bool QtWindowDriver::staysOnTop() {
    const QWindow* native = window_.widget.windowHandle();
    const Qt::WindowFlags flags =
        native != nullptr ? native->flags() : window_.widget.windowFlags();
    return flags.testFlag(Qt::WindowStaysOnTopHint);
}

// QPoint(300, 20) is in window coordinates. The filter is removed again right after the click,
// before watch goes out of scope.
bool QtWindowDriver::takesInput() {
    // A click that goes through the window system, as a user's would, on a bare spot of the
    // window: a modal box turns it away before it reaches the window.
    PressWatch watch;
    window_.widget.installEventFilter(&watch);
    QTest::mouseClick(window_.widget.windowHandle(), Qt::LeftButton, {}, QPoint(300, 20));
    window_.widget.removeEventFilter(&watch);
    return watch.pressed;
}

Rect QtWindowDriver::frame() { return rectOf(window_.widget.frameGeometry()); }

Rect QtWindowDriver::geometry(ControlId id) { return rectOf(widget(id)->geometry()); }

std::optional<ControlId> QtWindowDriver::parentOf(ControlId id) {
    return window_.widget.idOf(widget(id)->parentWidget());
}

bool QtWindowDriver::isVisible(ControlId id) { return widget(id)->isVisible(); }

bool QtWindowDriver::isEnabled(ControlId id) { return widget(id)->isEnabled(); }

bool QtWindowDriver::takesFocusByTab(ControlId id) {
    // Qt takes Tab focus from the unchecked radio buttons of a group for its own Tab handling,
    // which the window's rules replace: any focus policy marks a tab stop here, and the Tab
    // test proves the order.
    return widget(id)->focusPolicy() != Qt::NoFocus;
}

// Uses the primary screen's available geometry, which leaves out the areas the desktop reserves.
Rect QtWindowDriver::availableArea() {
    return rectOf(QGuiApplication::primaryScreen()->availableGeometry());
}

// The timer has no parent. It stops and deletes itself only once it finds a message box, and until
// then it keeps polling every 5 ms.
void QtWindowDriver::whenMessageBoxShows(std::function<void(ShownMessageBox&)> inspect) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [this, poll, inspect] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            QtShownMessageBox shown(*box, window_.widget);
            inspect(shown);
        }
    });
    poll->start(5);
}

// Any modal widget counts here, not only a message box.
bool QtWindowDriver::messageBoxIsShowing() { return QApplication::activeModalWidget() != nullptr; }

// A zero-length single shot runs the action once the event loop next processes events, after the
// events already queued.
void QtWindowDriver::whenEventsAreProcessed(std::function<void()> action) {
    QTimer::singleShot(0, std::move(action));
}

// The first field of statm, the total size, is read only to reach the second, the resident pages,
// which the page size turns into bytes.
std::size_t QtWindowDriver::memoryInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Gives the shared tests, written against WindowDriver, the Qt driver.
std::unique_ptr<WindowDriver> makeWindowDriver(app::StartupChecks& checks) {
    return std::make_unique<QtWindowDriver>(checks);
}

}  // namespace quorrel::testing_support
