// Texts between the window's definition, the toolkit interface and the wide Win32 calls. Every
// text crosses as UTF-16, never through the system's ANSI code page, so the window behaves the
// same on a Windows of any language.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace quorrel::app {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "on Windows a wchar_t is one UTF-16 unit");

// A UTF-8 constant of the window's definition.
std::wstring wideText(std::string_view utf8);

inline std::wstring wideText(std::u16string_view utf16) {
    return std::wstring(utf16.begin(), utf16.end());
}

inline std::u16string utf16Text(std::wstring_view wide) {
    return std::u16string(wide.begin(), wide.end());
}

// The whole text of a window: an edit box's content, a button's label, a caption.
std::wstring windowText(HWND window);

}  // namespace quorrel::app
