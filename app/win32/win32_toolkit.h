// The Toolkit interface on Win32, and the message loop that applies the keyboard rules.
#pragma once

#include <windows.h>

#include <functional>

#include "app/keyboard.h"
#include "app/toolkit.h"
#include "app/win32/main_window.h"
#include "app/win32/xp_look_frames.h"

namespace quorrel::app {

class Win32Toolkit : public Toolkit {
  public:
    explicit Win32Toolkit(MainWindow& window) : window_(window) {}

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

    // The window's keyboard rules, asked about every key press for the main window or its
    // controls before the message is dispatched; true when they took the key.
    void setKeyRules(std::function<bool(const KeyPress&)> rules) { keyRules_ = std::move(rules); }

    // Passes one message through the keyboard rules and, unless they took it, on to its window.
    void dispatch(const MSG& message);

    // The main loop: dispatches messages until a quit request, and returns its exit code.
    int runMessageLoop();

  private:
    bool keyRulesTake(const MSG& message);

    MainWindow& window_;
    XpLookFrames frames_;
    std::function<bool(const KeyPress&)> keyRules_;
};

}  // namespace quorrel::app
