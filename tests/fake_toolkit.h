// A toolkit that records what the window's handlers ask of it, for tests without a display.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/startup_checks.h"
#include "app/toolkit.h"

namespace quorrel::app {

// One recorded showMessageBox call, with text and caption copied out of the views so that they
// stay valid after the handler's own strings are gone.
struct ShownMessageBox {
    std::u16string text;
    std::u16string caption;
    std::uint32_t style;
    Owner owner;
};

// Each override either returns a public field or writes into one, so a test sets fields beforehand
// and reads them afterwards. The on… hooks run before the change that their call makes, which lets
// a test act in the middle of a handler, for example by editing a box or closing the window, while
// the handler still sees the old state.
class FakeToolkit : public Toolkit {
  public:
    std::u16string boxText(ControlId box) override {
        if (onReadBox) {
            onReadBox();
        }
        // The map's operator[] inserts an empty text for a box that was never set, so reading an
        // unknown box gives empty text rather than failing.
        return boxes[box];
    }
    void setBoxText(ControlId box, std::u16string_view text) override {
        boxes[box] = std::u16string(text);
    }
    void setStacking(Stacking request) override {
        if (onSetStacking) {
            onSetStacking();
        }
        stackings.push_back(request);
        // calls keeps only the stacking, message box and xp look requests, in the order they were
        // made, so a test can check their order across the three kinds.
        calls.push_back("stacking");
    }
    void showMessageBox(std::u16string_view text, std::u16string_view caption, std::uint32_t style,
                        Owner owner) override {
        messageBoxes.push_back({std::u16string(text), std::u16string(caption), style, owner});
        calls.push_back("message box");
    }
    Owner activeWindow() override { return Owner::None; }
    void processPendingEvents() override {
        // The count is raised before the hook runs, so on the first round the hook already sees 1.
        ++pendingEventRounds;
        if (onPendingEvents) {
            onPendingEvents();
        }
    }
    std::optional<ControlId> focusedControl() override { return focus; }
    void setFocus(ControlId control) override {
        if (onSetFocus) {
            onSetFocus();
        }
        // The hook runs while focus still holds the previous control.
        focus = control;
    }
    void selectRadioButton(ControlId radioButton) override { selectedRadio = radioButton; }
    void closeWindow() override { open = false; }
    bool windowIsOpen() override { return open; }
    void setXpLook(std::optional<Rgb> frameColour) override {
        xpLook = frameColour;
        calls.push_back("xp look");
    }
    void endProgram(int exitCode) override { endedWith = exitCode; }

    std::map<ControlId, std::u16string> boxes;
    std::vector<Stacking> stackings;
    std::vector<ShownMessageBox> messageBoxes;
    std::vector<std::string> calls;
    std::optional<ControlId> focus;
    std::optional<ControlId> selectedRadio;
    std::optional<Rgb> xpLook;
    std::optional<int> endedWith;
    // Only closeWindow clears this; windowIsOpen reports it.
    bool open = true;
    int pendingEventRounds = 0;
    std::function<void()> onPendingEvents;
    std::function<void()> onReadBox;
    std::function<void()> onSetStacking;
    std::function<void()> onSetFocus;
};

// claimSingleInstance records the title it was given and succeeds unless a test has set
// anotherCopyRuns. executableIsIntact reports intact, which is true unless a test clears it.
struct FakeStartupChecks : StartupChecks {
    bool claimSingleInstance(std::string_view title) override {
        claimedTitle = std::string(title);
        return !anotherCopyRuns;
    }
    bool executableIsIntact() override { return intact; }

    bool anotherCopyRuns = false;
    bool intact = true;
    std::string claimedTitle;
};

}  // namespace quorrel::app
