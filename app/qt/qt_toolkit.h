// The Toolkit interface on Qt Widgets.
#pragma once

#include "app/qt/main_window_widget.h"
#include "app/toolkit.h"

namespace quorrel::app {

// Every call acts on the one main window it was given: boxes, focus, stacking and closing. Message
// boxes are parented to that window or, for an ownerless box, to none.
class QtToolkit : public Toolkit {
  public:
    // The window is held by reference and not owned, so it must outlive the toolkit.
    explicit QtToolkit(MainWindowWidget& window) : window_(window) {}

    std::u16string boxText(ControlId box) override;
    void setBoxText(ControlId box, std::u16string_view text) override;
    void setStacking(Stacking request) override;
    void showMessageBox(std::u16string_view text, std::u16string_view caption, std::uint32_t style,
                        Owner owner) override;
    Owner activeWindow() override;
    void processPendingEvents() override;
    std::optional<ControlId> focusedControl() override;
    void setFocus(ControlId control) override;
    void selectRadioButton(ControlId radioButton) override;
    void closeWindow() override;
    bool windowIsOpen() override;
    void setXpLook(std::optional<Rgb> frameColour) override;
    void endProgram(int exitCode) override;

  private:
    // Sets or clears the stays-on-top hint; once a native window exists it is changed in place
    // rather than recreated.
    void setStaysOnTop(bool on);

    MainWindowWidget& window_;
};

}  // namespace quorrel::app
