// The XP look on Win32: the frames of push buttons, check boxes, radio buttons, group boxes and
// edit boxes drawn in the scheme's colour over what the system draws, as the Linux look draws
// them over Fusion. Every such control of the thread gets it, those created later too (a
// message box's buttons): a thread hook sees each window's creation and subclasses it.
#pragma once

#include <windows.h>

#include <optional>

#include "app/toolkit.h"

namespace quorrel::app {

// One at a time per thread: the colour is the thread's.
class XpLookFrames {
  public:
    XpLookFrames() = default;
    ~XpLookFrames();  // back to the plain look
    XpLookFrames(const XpLookFrames&) = delete;
    XpLookFrames& operator=(const XpLookFrames&) = delete;

    // Draws the frames in colour from now on, or returns to the plain look when there is none;
    // root's controls are redrawn at once.
    void set(std::optional<Rgb> colour, HWND root);

  private:
    HHOOK hook_ = nullptr;
};

}  // namespace quorrel::app
