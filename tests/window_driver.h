// A user's hands and eyes on the main window, the same for every toolkit: the window's behaviour
// is tested once against this driver (window_behaviour_test.cpp), and each toolkit's tests supply
// an implementation (qt_window_driver.cpp, win32/win32_window_driver.cpp).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/control_id.h"
#include "app/main_window_definition.h"
#include "app/main_window_handlers.h"
#include "app/startup_checks.h"
#include "app/toolkit.h"

namespace quorrel::app {

// Controls print by their names in failure messages.
inline void PrintTo(ControlId id, std::ostream* out) { *out << controlDefinition(id).name; }

}  // namespace quorrel::app

namespace quorrel::testing_support {

using app::ControlId;

// Keys as a user presses them; Z and V and A matter only with Ctrl.
enum class UserKey { Tab, Left, Right, Up, Down, Escape, Enter, KeypadEnter, Space, A, V, Z };
enum class Held { Nothing, Shift, Ctrl };

// A rectangle in a toolkit's own pixels.
struct Rect {
    int x, y, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
};
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}

// A message box while it shows, seen from inside its modal loop.
class ShownMessageBox {
  public:
    virtual ~ShownMessageBox() = default;
    virtual std::u16string caption() = 0;
    virtual std::u16string text() = 0;  // line breaks as CR LF
    virtual int buttonCount() = 0;
    virtual bool isOwnedByTheWindow() = 0;
    // Above every other window, always-on-top ones included.
    virtual bool staysOnTop() = 0;
    // Dismiss the box; it closes once the inspecting callback returns.
    virtual void pressEscape() = 0;
    virtual void pressOk() = 0;
};

class WindowDriver {
  public:
    virtual ~WindowDriver() = default;

    // The window is made hidden; start() runs its created event and, unless that gives an exit
    // code, shows it with the focus on the first mode, as the program does.
    virtual std::optional<int> start() = 0;
    virtual app::MainWindowHandlers& handlers() = 0;
    virtual app::Toolkit& toolkit() = 0;

    // What a user does: a mouse click on a button, a key on the focused control, keys typed at
    // the end of an edit box, and a paste over the whole of one.
    virtual void click(ControlId button) = 0;
    virtual void press(UserKey key, Held held = Held::Nothing) = 0;
    virtual void type(ControlId box, std::u16string_view text) = 0;
    virtual void pasteOver(ControlId box, std::u16string_view text) = 0;

    // What a program does: the focus moved and a box's text replaced directly.
    virtual void setFocus(ControlId control) = 0;
    virtual void setText(ControlId box, std::u16string_view text) = 0;  // line breaks CR LF

    // What a user sees. text is an edit box's content (line breaks as CR LF), or the label,
    // title or caption of any other control.
    virtual std::u16string text(ControlId control) = 0;
    virtual std::optional<ControlId> focus() = 0;
    virtual bool isChecked(ControlId button) = 0;
    virtual std::u16string caption() = 0;
    virtual bool isShown() = 0;
    virtual bool staysOnTop() = 0;
    // Whether a click of the user's reaches the window; none does while a modal box is up.
    virtual bool takesInput() = 0;

    // The window's frame and its controls' places (from the top left of the parent's client
    // area), in pixels; the screen area that windows may take (without panels or task bar); the
    // dots per inch the window is laid out for, 96 where the toolkit scales by itself.
    virtual Rect frame() = 0;
    virtual Rect geometry(ControlId control) = 0;
    virtual std::optional<ControlId> parentOf(ControlId control) = 0;
    virtual bool isVisible(ControlId control) = 0;
    virtual bool isEnabled(ControlId control) = 0;
    virtual bool takesFocusByTab(ControlId control) = 0;
    virtual Rect availableArea() = 0;
    virtual int dpi() = 0;

    // Message boxes: inspect runs inside the next one this thread shows and must dismiss it.
    virtual void whenMessageBoxShows(std::function<void(ShownMessageBox&)> inspect) = 0;
    virtual bool messageBoxIsShowing() = 0;

    // Runs action when events are next processed: by the main loop, or by a conversion's event
    // pump if one is under way by then.
    virtual void whenEventsAreProcessed(std::function<void()> action) = 0;

    // The memory the process holds, resident in RAM, in bytes; and the length of a text that
    // weighs in it, which the toolkit's edit box still takes in a moment.
    virtual std::size_t memoryInUse() = 0;
    virtual std::size_t largeTextLength() = 0;
};

// The toolkit's window, made hidden.
std::unique_ptr<WindowDriver> makeWindowDriver(app::StartupChecks& checks);

}  // namespace quorrel::testing_support
