#include "app/win32/xp_look_frames.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <string>
#include <string_view>

#include "app/win32/wide_text.h"

namespace quorrel::app {
namespace {

enum class FrameKind : DWORD_PTR { None, PushButton, CheckBox, RadioButton, GroupBox, EditBox };

constexpr UINT_PTR kSubclassId = 0x58504C4B;  // "XPLK"
// Where a group box's title starts, as the themed group box puts it.
constexpr int kTitleIndent = 10;

thread_local std::optional<COLORREF> t_frameColour;

bool sameName(std::wstring_view name, std::wstring_view expected) {
    return CompareStringOrdinal(name.data(), static_cast<int>(name.size()), expected.data(),
                                static_cast<int>(expected.size()), TRUE) == CSTR_EQUAL;
}

FrameKind frameKindOf(HWND window) {
    wchar_t buffer[64];
    std::wstring_view name(buffer, static_cast<std::size_t>(GetClassNameW(window, buffer, 64)));
    // A class of a side-by-side assembly may carry its version first: "6.0.0.0!Button".
    if (const std::size_t bang = name.rfind(L'!'); bang != std::wstring_view::npos) {
        name.remove_prefix(bang + 1);
    }
    if (sameName(name, L"Edit")) {
        return FrameKind::EditBox;
    }
    if (!sameName(name, L"Button")) {
        return FrameKind::None;
    }
    switch (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            return FrameKind::PushButton;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return FrameKind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return FrameKind::RadioButton;
        case BS_GROUPBOX:
            return FrameKind::GroupBox;
        default:
            return FrameKind::None;
    }
}

// Runs draw with a 1-px pen in colour and no fill: an outline only.
template <typename Draw>
void outline(HDC dc, COLORREF colour, Draw draw) {
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    const HGDIOBJ previousPen = SelectObject(dc, pen);
    const HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    draw();
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    DeleteObject(pen);
}

// An outline with corners rounded by three pixels, as the Linux look draws buttons and groups.
void drawRoundedOutline(HDC dc, const RECT& rect, COLORREF colour) {
    outline(dc, colour, [&] { RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 6, 6); });
}

// The check box's square or the radio button's circle, where the themed button draws it: at the
// left, centred on the text's line.
RECT indicatorOf(HWND window, HDC dc, int part) {
    RECT client;
    GetClientRect(window, &client);
    RECT content = client;
    // The classic indicator: 13 pixels at 96 dpi.
    SIZE size{MulDiv(13, GetDeviceCaps(dc, LOGPIXELSX), 96),
              MulDiv(13, GetDeviceCaps(dc, LOGPIXELSY), 96)};
    if (const HTHEME theme = GetWindowTheme(window)) {
        GetThemePartSize(theme, dc, part, 1, nullptr, TS_DRAW, &size);
        GetThemeBackgroundContentRect(theme, dc, part, 1, &client, &content);
    }
    const int top = client.top + (content.bottom - content.top - size.cy) / 2;
    return {client.left, top, client.left + size.cx, top + size.cy};
}

void drawButtonFrame(HWND window, FrameKind kind, COLORREF colour) {
    if (!IsWindowVisible(window)) {
        return;
    }
    const HDC dc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    switch (kind) {
        case FrameKind::PushButton:
            drawRoundedOutline(dc, client, colour);
            break;
        case FrameKind::CheckBox: {
            const RECT box = indicatorOf(window, dc, BP_CHECKBOX);
            const HBRUSH brush = CreateSolidBrush(colour);
            FrameRect(dc, &box, brush);
            DeleteObject(brush);
            break;
        }
        case FrameKind::RadioButton: {
            const RECT circle = indicatorOf(window, dc, BP_RADIOBUTTON);
            outline(dc, colour,
                    [&] { Ellipse(dc, circle.left, circle.top, circle.right, circle.bottom); });
            break;
        }
        default:
            break;
    }
    ReleaseDC(window, dc);
}

// A group box in the look is painted here whole: the system's frame sits a font-dependent
// distance below the top, and a second line beside it would show.
void paintGroupBox(HWND window, COLORREF colour) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    const HGDIOBJ previousFont =
        SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    const std::wstring title = windowText(window);
    SIZE extent{};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &extent);
    RECT titleRect{client.left + kTitleIndent, client.top,
                   client.left + kTitleIndent + extent.cx + 4, client.top + extent.cy};
    RECT frame = client;
    frame.top += extent.cy / 2;
    const int saved = SaveDC(dc);
    if (!title.empty()) {
        // The frame breaks for the title.
        ExcludeClipRect(dc, titleRect.left, titleRect.top, titleRect.right, titleRect.bottom);
    }
    drawRoundedOutline(dc, frame, colour);
    RestoreDC(dc, saved);
    InflateRect(&titleRect, -2, 0);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &titleRect,
              DT_SINGLELINE | DT_LEFT | DT_NOCLIP);
    SelectObject(dc, previousFont);
    EndPaint(window, &paint);
}

void drawEditFrame(HWND window, COLORREF colour) {
    const HDC dc = GetWindowDC(window);
    RECT bounds;
    GetWindowRect(window, &bounds);
    const RECT outline{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    const HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &outline, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

// The messages after which a button may have drawn itself anew, through WM_PAINT or directly.
bool buttonRedraws(UINT message) {
    switch (message) {
        case WM_PAINT:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_UPDATEUISTATE:
        case BM_SETSTATE:
        case BM_SETCHECK:
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR data) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, frameProcedure, id);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // Subclassed controls stay so in the plain look, and draw as the system does.
    if (!t_frameColour) {
        return DefSubclassProc(window, message, wParam, lParam);
    }
    const COLORREF colour = *t_frameColour;
    const auto kind = static_cast<FrameKind>(data);
    if (kind == FrameKind::GroupBox && message == WM_PAINT) {
        paintGroupBox(window, colour);
        return 0;
    }
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (kind == FrameKind::EditBox && message == WM_NCPAINT) {
        drawEditFrame(window, colour);
    } else if (kind != FrameKind::EditBox && kind != FrameKind::GroupBox &&
               buttonRedraws(message)) {
        drawButtonFrame(window, kind, colour);
    }
    return result;
}

void frame(HWND window) {
    const FrameKind kind = frameKindOf(window);
    if (kind != FrameKind::None) {
        // Subclassing again with the same procedure and id only replaces the data.
        SetWindowSubclass(window, frameProcedure, kSubclassId, static_cast<DWORD_PTR>(kind));
    }
}

// Sees every message sent to a window of this thread before the window does; a window's
// creation is where a control made later, the help box's OK button among them, gets the look.
LRESULT CALLBACK onSentMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent.message == WM_CREATE) {
            frame(sent.hwnd);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

XpLookFrames::~XpLookFrames() {
    t_frameColour.reset();
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
}

void XpLookFrames::set(std::optional<Rgb> colour, HWND root) {
    if (colour) {
        t_frameColour = RGB(colour->red, colour->green, colour->blue);
        if (hook_ == nullptr) {
            hook_ = SetWindowsHookExW(WH_CALLWNDPROC, onSentMessage, nullptr, GetCurrentThreadId());
        }
    } else {
        t_frameColour.reset();
        if (hook_ != nullptr) {
            UnhookWindowsHookEx(hook_);
            hook_ = nullptr;
        }
    }
    if (root != nullptr && IsWindow(root)) {
        EnumChildWindows(
            root,
            [](HWND child, LPARAM) -> BOOL {
                frame(child);
                return TRUE;
            },
            0);
        RedrawWindow(root, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

}  // namespace quorrel::app
