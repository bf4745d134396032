// What the main window's handlers need from a window toolkit, and nothing more. Qt provides it
// on Linux; a native Windows toolkit can provide it without touching a handler.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/control_id.h"

namespace quorrel::app {

// Where a stacking request puts the window, as SetWindowPos' insert-after values do.
enum class Stacking {
    Top,       // to the top of its band
    Bottom,    // to the bottom
    TopMost,   // always on top
    NoTopMost  // not always on top, at the top of the ordinary windows
};

struct Rgb {
    int red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Style bits of a message box, with the values MessageBoxA gives them.
namespace message_box_style {
inline constexpr std::uint32_t kOk = 0x0000;
inline constexpr std::uint32_t kIconHand = 0x0010;
inline constexpr std::uint32_t kIconQuestion = 0x0020;
inline constexpr std::uint32_t kIconExclamation = 0x0030;
inline constexpr std::uint32_t kIconAsterisk = 0x0040;
inline constexpr std::uint32_t kIconMask = 0x00F0;
inline constexpr std::uint32_t kSystemModal = 0x1000;
inline constexpr std::uint32_t kTaskModal = 0x2000;
}  // namespace message_box_style

// The window that owns a message box.
enum class Owner { None, MainWindow };

class Toolkit {
  public:
    virtual ~Toolkit() = default;

    // The whole text of an edit box, and its replacement. Texts cross in the form a Windows edit
    // box holds them, line breaks as CR LF pairs; a toolkit whose widgets break lines otherwise
    // converts on its side. Message box texts cross the same way.
    virtual std::u16string boxText(ControlId box) = 0;
    virtual void setBoxText(ControlId box, std::u16string_view text) = 0;

    // Changes only the main window's place in the stacking order: it is neither moved, sized
    // nor activated.
    virtual void setStacking(Stacking request) = 0;

    // A modal message box with one OK button; returns once it has been dismissed, however.
    virtual void showMessageBox(std::u16string_view text, std::u16string_view caption,
                                std::uint32_t style, Owner owner) = 0;
    virtual Owner activeWindow() = 0;

    // Dispatches the events already waiting and returns; a request to quit stays for the main
    // loop.
    virtual void processPendingEvents() = 0;

    virtual std::optional<ControlId> focusedControl() = 0;
    virtual void setFocus(ControlId control) = 0;
    // Sets one radio button and clears the other six, raising no event.
    virtual void selectRadioButton(ControlId radioButton) = 0;

    // Closes the main window as its close box does.
    virtual void closeWindow() = 0;
    virtual bool windowIsOpen() = 0;

    // Draws the frames of push buttons, check boxes, radio buttons, group boxes and edit boxes in
    // frameColour, controls created later included; none returns to the plain look.
    virtual void setXpLook(std::optional<Rgb> frameColour) = 0;

    // Asks the program to end with exitCode: the main loop ends as soon as control returns to it
    // (a nested handler unwinds first), the toolkit releases what it holds, and the process
    // exits with that code. Returns at once; it neither closes the window nor ends the process
    // itself.
    virtual void endProgram(int exitCode) = 0;
};

}  // namespace quorrel::app
