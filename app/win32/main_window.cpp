#include "app/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "app/main_window_definition.h"
#include "app/screen_placement.h"
#include "app/win32/screen_dpi.h"
#include "app/win32/wide_text.h"

namespace quorrel::app {
namespace {

constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

struct WindowStyle {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

WindowStyle styleOf(const ControlDefinition& definition) {
    const DWORD common =
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (definition.tabStop ? WS_TABSTOP : 0);
    switch (definition.kind) {
        case ControlKind::Label:
            // A plain static, drawn black on the button face (WM_CTLCOLORSTATIC): a screen
            // reader names the edit box after it by the static's text, which it does not take
            // from a static the window draws itself.
            return {L"Static", common | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, 0};
        case ControlKind::EditBox:
            // No ES_AUTOHSCROLL: lines wrap at the box's width, as on Linux.
            return {L"Edit", common | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                    WS_EX_CLIENTEDGE};
        case ControlKind::GroupBox:
            return {L"Button", common | BS_GROUPBOX | BS_LEFT, 0};
        case ControlKind::RadioButton: {
            // The seven form one group, which the first one opens.
            const bool first = definition.id == ControlId::TraditionalToSimplifiedMode;
            return {L"Button", common | BS_AUTORADIOBUTTON | (first ? WS_GROUP : 0), 0};
        }
        case ControlKind::CheckBox:
            // WS_GROUP closes the radio buttons' group before it.
            return {L"Button", common | BS_AUTOCHECKBOX | WS_GROUP, 0};
        case ControlKind::PushButton:
            return {L"Button", common | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE, 0};
    }
    return {L"Static", common, 0};
}

HICON loadIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON,
                                         GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

void registerWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = loadIcon(instance, SM_CXICON, SM_CYICON);
    windowClass.hIconSm = loadIcon(instance, SM_CXSMICON, SM_CYSMICON);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = MainWindow::kClassName;
    // A second window in the same process (the tests make many) finds the class registered.
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw std::runtime_error("cannot register the main window's class");
    }
}

// The primary screen without the task bar and any docked bars.
ScreenRect freeAreaOfPrimaryScreen() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

MainWindow* windowOf(HWND window) {
    return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance) {
    registerWindowClass(instance, windowProcedure);
    // The primary screen's density, the system's: a window made there has it.
    dpi_ = systemDpi();
    const ScreenRect placed = placedAt(dpi_);
    // The controls are made during WM_CREATE; CreateWindowExW fails when one cannot be.
    if (CreateWindowExW(0, kClassName, wideText(kProgramTitle).c_str(), kWindowStyle, placed.x,
                        placed.y, placed.width, placed.height, nullptr, nullptr, instance,
                        this) == nullptr) {
        throw std::runtime_error("cannot create the main window");
    }
    open_ = true;
    // Laid out again for the density Windows gives the window, should the primary screen have
    // changed its own since sign-in, and at its whole size, which Windows cut to the screen's
    // when it made a window larger than the screen (WM_GETMINMAXINFO came before the window was
    // this object's).
    const int dpi = dpiOf(window_);
    const ScreenRect again = placedAt(dpi);
    layOut(dpi, POINT{again.x, again.y});
}

MainWindow::~MainWindow() {
    if (open_) {
        DestroyWindow(window_);
    }
}

void MainWindow::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    // Activation gives the focus back to lastFocus_, the first mode until now; a window shown
    // without activation gets it when it is activated.
    if (GetActiveWindow() == window_) {
        SetFocus(lastFocus_);
    }
}

std::optional<ControlId> MainWindow::idOf(HWND window) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (window != nullptr && controls_[i] == window) {
            return static_cast<ControlId>(i);
        }
    }
    return std::nullopt;
}

void MainWindow::layOut(int dpi, POINT topLeft) {
    dpi_ = dpi;
    auto font = std::make_unique<GuiFont>(dpi);
    for (const ControlDefinition& definition : mainWindowControls()) {
        const HWND control = this->control(definition.id);
        SetWindowPos(control, nullptr, scaledForDpi(definition.x, dpi),
                     scaledForDpi(definition.y, dpi), scaledForDpi(definition.width, dpi),
                     scaledForDpi(definition.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font->handle()), TRUE);
    }
    font_ = std::move(font);  // the old font is no longer in use
    SetWindowPos(window_, nullptr, topLeft.x, topLeft.y, scaledForDpi(kWindowWidth, dpi),
                 scaledForDpi(kWindowHeight, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

ScreenRect MainWindow::placedAt(int dpi) {
    return placeWithin(freeAreaOfPrimaryScreen(), scaledForDpi(kWindowWidth, dpi),
                       scaledForDpi(kWindowHeight, dpi));
}

void MainWindow::createControls(HINSTANCE instance) {
    font_ = std::make_unique<GuiFont>(dpi_);
    const auto font = reinterpret_cast<WPARAM>(font_->handle());
    for (const ControlDefinition& definition : mainWindowControls()) {
        const WindowStyle style = styleOf(definition);
        const auto index = static_cast<std::size_t>(definition.id);
        const HWND parent = definition.parent ? control(*definition.parent) : window_;
        const HWND control = CreateWindowExW(
            style.extendedStyle, style.className, wideText(definition.text).c_str(), style.style,
            scaledForDpi(definition.x, dpi_), scaledForDpi(definition.y, dpi_),
            scaledForDpi(definition.width, dpi_), scaledForDpi(definition.height, dpi_), parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + index)), instance,
            nullptr);
        if (control == nullptr) {
            throw std::runtime_error("cannot create the main window's controls");
        }
        controls_[index] = control;
        SendMessageW(control, WM_SETFONT, font, FALSE);
        switch (definition.kind) {
            case ControlKind::EditBox:
                SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // as much as memory allows
                break;
            case ControlKind::GroupBox:
                SetWindowSubclass(control, groupBoxProcedure, 0, 0);
                break;
            case ControlKind::RadioButton:
                SetWindowSubclass(control, radioButtonProcedure, 0,
                                  reinterpret_cast<DWORD_PTR>(this));
                break;
            case ControlKind::CheckBox:
                SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
                break;
            case ControlKind::Label:
            case ControlKind::PushButton:
                break;
        }
    }
    lastFocus_ = control(ControlId::TraditionalToSimplifiedMode);
}

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    MainWindow* self = windowOf(window);
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    return self->handleMessage(message, wParam, lParam);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            try {
                createControls(reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance);
            } catch (const std::exception&) {
                return -1;  // CreateWindowExW then fails, and the constructor throws
            }
            return 0;
        case WM_COMMAND:
            onCommand(wParam, lParam);
            return 0;
        case WM_CTLCOLORSTATIC: {
            // The labels: black text, one line, on the button face. The group box sends the
            // check box's and radio buttons' requests here too; they keep the default.
            const std::optional<ControlId> id = idOf(reinterpret_cast<HWND>(lParam));
            if (!id || controlDefinition(*id).kind != ControlKind::Label) {
                break;
            }
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_CTLCOLOREDIT: {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        }
        case WM_ACTIVATE:
            // A window without a dialog manager keeps no focus of its own: the focused control
            // is noted while another window is active, and given back on return, when the
            // window's activation hands the focus to the window itself (WM_SETFOCUS below).
            if (LOWORD(wParam) == WA_INACTIVE && idOf(GetFocus())) {
                lastFocus_ = GetFocus();
            }
            break;
        case WM_SETFOCUS:
            SetFocus(lastFocus_);
            return 0;
        case WM_GETMINMAXINFO: {
            // The window keeps its size on a screen smaller than it, its caption on the screen:
            // by default Windows cuts a window to the screen's size.
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            limits.ptMaxTrackSize.x =
                std::max<LONG>(limits.ptMaxTrackSize.x, scaledForDpi(kWindowWidth, dpi_));
            limits.ptMaxTrackSize.y =
                std::max<LONG>(limits.ptMaxTrackSize.y, scaledForDpi(kWindowHeight, dpi_));
            return 0;
        }
        case WM_DPICHANGED: {
            // Moved to a screen of another density: laid out anew for it, where Windows suggests.
            const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
            layOut(LOWORD(wParam), POINT{suggested.left, suggested.top});
            return 0;
        }
        case WM_DESTROY:
            open_ = false;
            PostQuitMessage(exitCode_);
            return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::onCommand(WPARAM wParam, LPARAM lParam) {
    const auto sender = reinterpret_cast<HWND>(lParam);
    const std::optional<ControlId> id = idOf(sender);
    // An automatic radio button that gains the focus without being clicked reports a click
    // (the dialog manager would select it): only the click itself counts.
    if (HIWORD(wParam) != BN_CLICKED || !id || sender == radioTakingFocus_ || !onClicked) {
        return;
    }
    onClicked(*id);
}

LRESULT CALLBACK MainWindow::groupBoxProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    switch (message) {
        case WM_COMMAND:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
            // Its ten controls report to it, their parent; the main window handles them.
            return SendMessageW(GetParent(window), message, wParam, lParam);
        case WM_ERASEBKGND: {
            // A group box paints only its frame and title, and the main window's
            // WS_CLIPCHILDREN keeps it from painting there: the rest would stay unpainted.
            RECT client;
            GetClientRect(window, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
            return TRUE;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, groupBoxProcedure, id);
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK MainWindow::radioButtonProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
    switch (message) {
        case WM_SETFOCUS: {
            auto* self = reinterpret_cast<MainWindow*>(data);
            const HWND previous = self->radioTakingFocus_;
            self->radioTakingFocus_ = window;
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            self->radioTakingFocus_ = previous;
            return result;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, radioButtonProcedure, id);
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace quorrel::app
