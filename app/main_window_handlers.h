// The main window's handlers: its created event, its click handlers and its keyboard rules,
// written once over the Toolkit interface.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "app/keyboard.h"
#include "app/startup_checks.h"
#include "app/toolkit.h"
#include "app/z_order.h"
#include "convert/conversion_mode.h"
#include "text/gbk_text.h"

namespace quorrel::app {

class MainWindowHandlers {
  public:
    MainWindowHandlers(Toolkit& toolkit, StartupChecks& checks);

    // The created event, after every control exists and before the window is first shown:
    // refuses to run beside another copy, checks the executable, and puts the window on top in
    // the XP look. Returns the exit code when the program must end instead of showing it.
    std::optional<int> onMainWindowCreated();

    // The clicked events. The tick or selection has already changed when they run.
    //
    // A pinyin conversion processes events while it runs, so that a click on a mode (or an arrow
    // key on one) converts again, nested inside it. Nesting is bounded: with kDeepestNesting
    // conversions under way, a click on a mode converts nothing.
    void onModeClicked(ConversionMode mode);
    // A click on any control, as a toolkit reports it: a mode, the always-on-top check box,
    // 删除空格 or 帮助 runs its handler; a click on any other control does nothing.
    void onControlClicked(ControlId control);
    void onDeleteSpacesClicked();
    void onHelpClicked();
    void onAlwaysOnTopClicked();

    // Every key press, before the focused control sees it; true when the window took the key.
    bool onKeyPressed(const KeyPress& press);

    // Each nested conversion holds its own copy of the input and its result, a few times the
    // text's size, and its stack. Four leave room for a user's deliberate clicks during a long
    // conversion (another mode's result shown meanwhile, a second pinyin conversion inside the
    // first), while a held arrow key, repeating some 25 times a second, reaches the bound within
    // a fraction of one: memory stays within a few times the text's size, whatever is clicked.
    static constexpr int kDeepestNesting = 4;

    // The stacking code last applied to the window.
    ZOrderCode currentZOrder() const { return currentZOrder_; }

    // How long a pinyin conversion runs between two rounds of event processing. Zero processes
    // events after every two-byte unit; the default keeps the window live at a fraction of the
    // cost.
    void setEventPumpInterval(std::chrono::microseconds interval) { eventPumpInterval_ = interval; }

  private:
    std::optional<GbkText> readBoxText(ControlId box);
    void writeBoxText(ControlId box, const GbkText& text);
    PendingEventsHook eventPump();
    // Runs a handler; a failure that escapes it (a failed allocation above all, but anything
    // thrown) is reported in a message box and ends the program. Nothing may escape into the
    // toolkit: Qt ends the process on an exception through its event loop.
    void guarded(const std::function<void()>& handler);

    Toolkit& toolkit_;
    StartupChecks& checks_;
    ZOrderCode currentZOrder_ = 0;
    int conversionsUnderWay_ = 0;
    std::chrono::microseconds eventPumpInterval_{4000};
};

}  // namespace quorrel::app
