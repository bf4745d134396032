// The window at the density of the screen it is on: the definition's places and sizes are pixels
// at 96 dots per inch, and the font is DEFAULT_GUI_FONT at the system's density.
#pragma once

#include <windows.h>

namespace quorrel::app {

inline constexpr int kDefinitionDpi = 96;

// A length of the definition at dpi, to the nearest pixel (halves away from zero, as MulDiv).
int scaledForDpi(int pixels, int dpi);

// The system's dots per inch, those of the primary screen at sign-in.
int systemDpi();
// Those of the screen a window is on; the system's before Windows 10, which knows no other.
int dpiOf(HWND window);

// DEFAULT_GUI_FONT at dpi: the stock font itself at the system's density, else one of its face
// made for dpi, deleted with this object.
class GuiFont {
  public:
    explicit GuiFont(int dpi);
    ~GuiFont();
    GuiFont(const GuiFont&) = delete;
    GuiFont& operator=(const GuiFont&) = delete;

    HFONT handle() const { return font_; }

  private:
    HFONT font_;
    bool made_;
};

}  // namespace quorrel::app
