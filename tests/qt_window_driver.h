// The window driver on Qt: the assembled window offscreen, driven through QTest.
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "app/qt/assembled_window.h"
#include "window_driver.h"

namespace quorrel::testing_support {

// Runs the shared window tests against the Qt window: actions become QTest events, and queries
// read the widgets.
class QtWindowDriver : public WindowDriver {
  public:
    // Assembles the window from checks, and nothing shows until start().
    explicit QtWindowDriver(app::StartupChecks& checks) : window_(checks) {}
    ~QtWindowDriver() override;

    std::optional<int> start() override;
    app::MainWindowHandlers& handlers() override { return window_.handlers; }
    app::Toolkit& toolkit() override { return window_.toolkit; }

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
    // Returns a fixed 96 rather than asking the screen.
    int dpi() override { return 96; }

    void whenMessageBoxShows(std::function<void(ShownMessageBox&)> inspect) override;
    bool messageBoxIsShowing() override;
    void whenEventsAreProcessed(std::function<void()> action) override;
    std::size_t memoryInUse() override;
    std::size_t largeTextLength() override { return 1'000'000; }

    // For the tests of what only Qt shows.
    app::AssembledWindow& assembled() { return window_; }
    // These look a control up by id in the assembled widget on every call, for tests that reach Qt
    // directly.
    QWidget* widget(ControlId id) { return window_.widget.control(id); }
    QAbstractButton* button(ControlId id) { return window_.widget.button(id); }
    app::EditBox* box(ControlId id) { return window_.widget.editBox(id); }

  private:
    // Owns the widget, handlers and toolkit that handlers() and toolkit() hand out by reference,
    // so those references stay valid while the driver lives.
    app::AssembledWindow window_;
};

}  // namespace quorrel::testing_support
