/*
 * Scales the definition's 96-dpi lengths to a screen's density and supplies the matching font: the
 * stock DEFAULT_GUI_FONT at the system density, else a copy scaled from it.
 */
#include "app/win32/screen_dpi.h"

namespace quorrel::app {

// For example, 100 pixels at 144 dpi gives MulDiv(100, 144, 96), which is 150.
int scaledForDpi(int pixels, int dpi) { return MulDiv(pixels, dpi, kDefinitionDpi); }

int systemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int dpiOf(HWND window) {
    // Looked up, not linked: the program still starts on Windows 7 and 8.
    using DpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up once, on the first call.
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return dpiForWindow != nullptr ? static_cast<int>(dpiForWindow(window)) : systemDpi();
}

GuiFont::GuiFont(int dpi) {
    const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const int system = systemDpi();
    made_ = dpi != system;
    if (!made_) {
        font_ = stock;
        return;
    }
    LOGFONTW font{};
    GetObjectW(stock, sizeof font, &font);
    // The scaling starts from the system density, the stock font's own. A height of -12 becomes
    // -18 at 144 when the system density is 96.
    font.lfHeight = MulDiv(font.lfHeight, dpi, system);
    font_ = CreateFontIndirectW(&font);
    if (font_ == nullptr) {
        // made_ goes back to false, so the shared stock object is never deleted.
        font_ = stock;  // the system's size, rather than none
        made_ = false;
    }
}

GuiFont::~GuiFont() {
    if (made_) {
        DeleteObject(font_);
    }
}

}  // namespace quorrel::app
