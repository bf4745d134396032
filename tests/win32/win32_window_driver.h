// The window driver on Win32: the real window in this process, driven by the messages that
// clicks and keys make, under Wine on an X display.
#pragma once

#include <windows.h>

#include <memory>

#include "app/win32/assembled_window.h"
#include "window_driver.h"

namespace quorrel::testing_support {

class Win32WindowDriver : public WindowDriver {
  public:
    explicit Win32WindowDriver(app::StartupChecks& checks);
    // Destroying the window asks to quit; the next window must not find that request.
    ~Win32WindowDriver() override;

    std::optional<int> start() override;
    app::MainWindowHandlers& handlers() override { return window_->handlers; }
    app::Toolkit& toolkit() override { return window_->toolkit; }

    void click(ControlId button) override;
    void press(UserKey key, Held held = Held::Nothing) override;
    void type(ControlId box, std::u16string_view text) override;
    void pasteOver(ControlId box, std::u16string_view text) override;
    void setFocus(ControlId control) override;
    void setText(ControlId box, std::u16string_view text) override;

    std::u16string text(ControlId control) override;
    std::optional<ControlId> focus() override;
    bool isChecked(ControlId button) override;
    std::u16string caption() override;
    bool isShown() override;
    bool staysOnTop() override;
    bool takesInput() override;

    Rect frame() override;
    Rect geometry(ControlId control) override;
    std::optional<ControlId> parentOf(ControlId control) override;
    bool isVisible(ControlId control) override;
    bool isEnabled(ControlId control) override;
    bool takesFocusByTab(ControlId control) override;
    Rect availableArea() override;
    int dpi() override;

    void whenMessageBoxShows(std::function<void(ShownMessageBox&)> inspect) override;
    bool messageBoxIsShowing() override;
    void whenEventsAreProcessed(std::function<void()> action) override;
    std::size_t memoryInUse() override;
    // Wine's edit box lays out a text in time that grows fast with its length: 7 s for a
    // million characters.
    std::size_t largeTextLength() override { return 100'000; }

    // For the tests of what only Win32 shows.
    app::AssembledWindow& assembled() { return *window_; }
    HWND main() const { return window_->window.handle(); }
    HWND control(ControlId id) const { return window_->window.control(id); }
    // Dispatches what waits for this thread, through the window's keyboard rules.
    void pump() { window_->toolkit.processPendingEvents(); }

  private:
    std::unique_ptr<app::AssembledWindow> window_;
};

}  // namespace quorrel::testing_support
