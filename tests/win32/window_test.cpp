// What only the Win32 window shows: its window classes and styles, its pixels, its stacking
// calls, its quit requests and its focus on activation, under Wine on an X display. The window's
// behaviour is tested once for every toolkit, in window_behaviour_test.cpp.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <oleacc.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/main_window_definition.h"
#include "app/win32/screen_dpi.h"
#include "app/win32/wide_text.h"
#include "fake_toolkit.h"
#include "win32_test_support.h"
#include "win32_window_driver.h"

// Rectangles compare and print whole; found by argument-dependent lookup, so global.
static bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }
static void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << "}";
}

namespace quorrel::app {
namespace {

using enum ControlId;
using namespace testing_support;

constexpr COLORREF kSchemeOne = RGB(123, 158, 189);

// Whether a is above b in the stacking order of the top-level windows.
bool isAbove(HWND a, HWND b) {
    for (HWND below = GetWindow(a, GW_HWNDNEXT); below != nullptr;
         below = GetWindow(below, GW_HWNDNEXT)) {
        if (below == b) {
            return true;
        }
    }
    return false;
}

RECT windowRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

class Win32WindowTest : public testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<Win32WindowDriver>(checks_);
        ASSERT_EQ(window_->start(), std::nullopt);
    }

    HWND main() { return window_->main(); }
    HWND control(ControlId id) { return window_->control(id); }
    std::wstring text(ControlId id) { return windowText(control(id)); }
    void setText(ControlId id, const std::wstring& text) {
        SetWindowTextW(control(id), text.c_str());
    }
    void click(ControlId id) { window_->click(id); }
    bool isChecked(ControlId id) { return window_->isChecked(id); }
    // A key pressed on the focused control.
    void key(UserKey pressed, Held held = Held::Nothing) { window_->press(pressed, held); }
    std::optional<ControlId> focus() { return window_->focus(); }
    void pump() { window_->pump(); }

    FakeStartupChecks checks_;
    std::unique_ptr<Win32WindowDriver> window_;
};

TEST_F(Win32WindowTest, ControlsAreTheClassesAndStylesTheDefinitionNames) {
    const LONG_PTR style = GetWindowLongPtrW(main(), GWL_STYLE);
    for (LONG_PTR wanted : {WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, WS_CLIPCHILDREN, WS_VISIBLE}) {
        EXPECT_EQ(style & wanted, wanted) << std::hex << wanted;
    }
    for (LONG_PTR unwanted : {WS_MAXIMIZEBOX, WS_THICKFRAME, WS_CHILD}) {
        EXPECT_EQ(style & unwanted, 0) << std::hex << unwanted;
    }
    EXPECT_NE(GetWindowLongPtrW(main(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetClassLongPtrW(main(), GCLP_HBRBACKGROUND), ULONG_PTR{COLOR_BTNFACE + 1});
    // The icon resource as large and small icon, each at its own size.
    const struct {
        int index, widthMetric;
    } icons[] = {{GCLP_HICON, SM_CXICON}, {GCLP_HICONSM, SM_CXSMICON}};
    for (const auto& icon : icons) {
        const auto handle = reinterpret_cast<HICON>(GetClassLongPtrW(main(), icon.index));
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(handle, &info)) << icon.index;
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(icon.widthMetric));
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }

    const auto font = reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT));
    for (const ControlDefinition& definition : mainWindowControls()) {
        SCOPED_TRACE(std::string(definition.name));
        const HWND window = control(definition.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(GetDlgCtrlID(window),
                  MainWindow::kFirstControlId + static_cast<int>(definition.id));
        EXPECT_EQ(SendMessageW(window, WM_GETFONT, 0, 0), font);
        const LONG_PTR controlStyle = GetWindowLongPtrW(window, GWL_STYLE);
        const LONG_PTR extendedStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
        EXPECT_EQ(controlStyle & (WS_CHILD | WS_CLIPSIBLINGS), WS_CHILD | WS_CLIPSIBLINGS);
        const LONG_PTR buttonType = controlStyle & BS_TYPEMASK;
        switch (definition.kind) {
            case ControlKind::Label: {
                // A plain static on one line, vertically centred, black on the button face.
                EXPECT_TRUE(hasClass(window, L"Static"));
                EXPECT_EQ(controlStyle & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
                EXPECT_NE(controlStyle & SS_CENTERIMAGE, 0);
                const HDC dc = CreateCompatibleDC(nullptr);
                const auto brush =
                    SendMessageW(main(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(window));
                EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
                EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
                EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
                DeleteDC(dc);
                break;
            }
            case ControlKind::EditBox: {
                EXPECT_TRUE(hasClass(window, L"Edit"));
                const LONG_PTR wanted = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
                EXPECT_EQ(controlStyle & wanted, wanted);
                EXPECT_EQ(controlStyle & (ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL | ES_READONLY),
                          0);
                EXPECT_NE(extendedStyle & WS_EX_CLIENTEDGE, 0);
                EXPECT_GE(static_cast<std::uint64_t>(SendMessageW(window, EM_GETLIMITTEXT, 0, 0)),
                          0x7FFFFFFEu)
                    << "no limit but memory";
                // Black on white, whatever the system's colours.
                const HDC dc = CreateCompatibleDC(nullptr);
                SendMessageW(main(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                             reinterpret_cast<LPARAM>(window));
                EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
                EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
                DeleteDC(dc);
                break;
            }
            case ControlKind::GroupBox:
                EXPECT_TRUE(hasClass(window, L"Button"));
                EXPECT_EQ(buttonType, BS_GROUPBOX);
                EXPECT_EQ(controlStyle & BS_CENTER, BS_LEFT);
                break;
            case ControlKind::RadioButton:
                EXPECT_TRUE(hasClass(window, L"Button"));
                EXPECT_EQ(buttonType, BS_AUTORADIOBUTTON);
                // One group: the first opens it, the check box after the seventh closes it.
                EXPECT_EQ((controlStyle & WS_GROUP) != 0,
                          definition.id == TraditionalToSimplifiedMode);
                break;
            case ControlKind::CheckBox:
                EXPECT_TRUE(hasClass(window, L"Button"));
                EXPECT_EQ(buttonType, BS_AUTOCHECKBOX);
                EXPECT_NE(controlStyle & WS_GROUP, 0);
                break;
            case ControlKind::PushButton: {
                EXPECT_TRUE(hasClass(window, L"Button"));
                EXPECT_EQ(buttonType, BS_PUSHBUTTON) << "no default button";
                const LONG_PTR wanted = BS_CENTER | BS_VCENTER | BS_MULTILINE;
                EXPECT_EQ(controlStyle & wanted, wanted);
                break;
            }
        }
    }
}

// Windows' own automatic radio button reports a click to its parent when it gets the focus
// while unchecked (Wine's does not): the buttons here do so from inside their own window
// procedure, below the window's subclass, as Windows' would.
class RadioButtonsReportFocusTest : public Win32WindowTest {
  protected:
    void SetUp() override {
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, onSentMessage, nullptr, GetCurrentThreadId());
        Win32WindowTest::SetUp();
        UnhookWindowsHookEx(hook_);
        const std::function<void(ControlId)> handle = window_->assembled().window.onClicked;
        window_->assembled().window.onClicked = [this, handle](ControlId id) {
            clicks_.push_back(id);
            handle(id);
        };
    }

    static LRESULT CALLBACK onSentMessage(int code, WPARAM wParam, LPARAM lParam) {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent.message == WM_CREATE && hasClass(sent.hwnd, L"Button") &&
            (GetWindowLongW(sent.hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            SetWindowSubclass(sent.hwnd, reportClickOnFocus, 1, 0);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK reportClickOnFocus(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR id, DWORD_PTR) {
        if (message == WM_NCDESTROY) {
            RemoveWindowSubclass(window, reportClickOnFocus, id);
        }
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (message == WM_SETFOCUS && SendMessageW(window, BM_GETCHECK, 0, 0) == BST_UNCHECKED) {
            SendMessageW(GetParent(window), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                         reinterpret_cast<LPARAM>(window));
        }
        return result;
    }

    HHOOK hook_ = nullptr;
    std::vector<ControlId> clicks_;
};

TEST_F(RadioButtonsReportFocusTest, TakingTheFocusIsNoClick) {
    setText(InputBox, L"3");
    SetFocus(control(InputBox));
    key(UserKey::Tab);
    key(UserKey::Tab, Held::Shift);
    key(UserKey::Tab);
    ASSERT_EQ(focus(), OrdinaryToDigitsMode);
    SetFocus(control(DigitsToFinancialMode));
    EXPECT_EQ(clicks_, std::vector<ControlId>{});
    EXPECT_EQ(text(OutputBox), L"");
    // A click takes the focus first, then clicks: one conversion.
    click(FinancialToDigitsMode);
    EXPECT_EQ(clicks_, std::vector<ControlId>{FinancialToDigitsMode});
    key(UserKey::Up);  // selects and focuses mode 6 before its click: none besides
    EXPECT_EQ(clicks_, std::vector<ControlId>{FinancialToDigitsMode});
    EXPECT_EQ(text(OutputBox), L"叁");
}

// What a screen reader learns of the window through oleacc, as far as Wine's shows it: the edit
// boxes' role, and the window's name. Windows names an edit box after the static text created
// just before it (Wine 8.0 does not yet), which is how each box's label stands.
TEST_F(Win32WindowTest, EachEditBoxComesAfterThePlainLabelThatNamesIt) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    const auto accessible = [](HWND window, LONG object) {
        IAccessible* found = nullptr;
        AccessibleObjectFromWindow(window, static_cast<DWORD>(object), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&found));
        return found;
    };
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (const ControlDefinition& definition : mainWindowControls()) {
        const std::optional<ControlId> label = labelOf(definition.id);
        if (!label) {
            continue;
        }
        SCOPED_TRACE(std::string(definition.name));
        const HWND before = GetWindow(control(definition.id), GW_HWNDPREV);
        EXPECT_EQ(before, control(*label));
        EXPECT_TRUE(hasClass(before, L"Static"));
        EXPECT_NE(GetWindowLongPtrW(before, GWL_STYLE) & SS_TYPEMASK, SS_OWNERDRAW);
        EXPECT_EQ(windowText(before), wideText(controlDefinition(*label).text));
        IAccessible* box = accessible(control(definition.id), OBJID_CLIENT);
        ASSERT_NE(box, nullptr);
        VARIANT role{};
        EXPECT_EQ(box->get_accRole(self, &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
        box->Release();
    }
    IAccessible* window = accessible(main(), OBJID_CLIENT);
    ASSERT_NE(window, nullptr);
    BSTR name = nullptr;
    EXPECT_EQ(window->get_accName(self, &name), S_OK);
    EXPECT_EQ(std::wstring(name != nullptr ? name : L""), L"Quorrel");
    SysFreeString(name);
    window->Release();
    CoUninitialize();
}

// The dots per inch the test run set Wine's screen to (tests/win32/at_dpi.sh), if it set any.
std::optional<int> dotsPerInchOfTheRun() {
    const char* dpi = std::getenv("QUORREL_TEST_DPI");
    return dpi != nullptr ? std::optional<int>(std::atoi(dpi)) : std::nullopt;
}

// The window at the screen's density, as the user sees it: nothing clipped, nothing cut off.
// The places and sizes themselves are held to the definition by the behaviour tests.
TEST_F(Win32WindowTest, ShowsEveryTextWholeAtTheScreensDotsPerInch) {
    const int dpi = dpiOf(main());
    if (const std::optional<int> expected = dotsPerInchOfTheRun()) {
        ASSERT_EQ(dpi, *expected) << "Wine's LogPixels";
    }
    EXPECT_EQ(window_->assembled().window.dpi(), dpi);
    RECT client;
    GetClientRect(main(), &client);
    for (const ControlDefinition& definition : mainWindowControls()) {
        SCOPED_TRACE(std::string(definition.name));
        const HWND window = control(definition.id);
        RECT rect;
        GetWindowRect(window, &rect);
        MapWindowPoints(HWND_DESKTOP, main(), reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_LE(rect.right, client.right);
        EXPECT_LE(rect.bottom, client.bottom);
        if (definition.kind == ControlKind::EditBox || definition.kind == ControlKind::GroupBox) {
            continue;
        }
        // The text in the control's own font, beside the box or circle of a check box or radio
        // button, fits the control.
        const HDC dc = GetDC(window);
        const HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
        const std::wstring text = windowText(window);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
        const bool indicator =
            definition.kind == ControlKind::RadioButton || definition.kind == ControlKind::CheckBox;
        const int beside = indicator ? scaledForDpi(13 + 4, dpi) : 0;
        EXPECT_LE(extent.cx + beside, rect.right - rect.left) << "text " << extent.cx;
        EXPECT_LE(extent.cy, rect.bottom - rect.top) << "text " << extent.cy;
    }
}

TEST_F(Win32WindowTest, LaysItselfOutAgainOnAScreenOfAnotherDensity) {
    const int dpi = dpiOf(main());
    const auto font = [&](ControlId id) {
        LOGFONTW described{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control(id), WM_GETFONT, 0, 0)),
                   sizeof described, &described);
        return described;
    };
    LOGFONTW stock{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock);
    // Moved to a screen of another density, and back: Windows suggests where the window goes.
    // (The other one is smaller where it can be: Wine keeps a window within the screen's size.)
    const int other = dpi > kDefinitionDpi ? kDefinitionDpi : 120;
    for (const int now : {other, dpi}) {
        SCOPED_TRACE(now);
        const int width = scaledForDpi(kWindowWidth, now);
        const int height = scaledForDpi(kWindowHeight, now);
        RECT suggested{40, 30, 40 + width, 30 + height};
        SendMessageW(main(), WM_DPICHANGED, MAKEWPARAM(now, now),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(window_->frame(), (Rect{40, 30, width, height}));
        for (const ControlDefinition& definition : mainWindowControls()) {
            SCOPED_TRACE(std::string(definition.name));
            EXPECT_EQ(
                window_->geometry(definition.id),
                (Rect{scaledForDpi(definition.x, now), scaledForDpi(definition.y, now),
                      scaledForDpi(definition.width, now), scaledForDpi(definition.height, now)}));
            EXPECT_EQ(font(definition.id).lfHeight, MulDiv(stock.lfHeight, now, systemDpi()));
            EXPECT_EQ(std::wstring(font(definition.id).lfFaceName), stock.lfFaceName);
        }
    }
    EXPECT_EQ(SendMessageW(control(InputBox), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)))
        << "back on its own screen, the stock font itself";
}

// Wine treats every program as aware of each screen's density; Windows only one that says so.
TEST(Win32Manifest, DeclaresAwarenessOfEachScreensDotsPerInch) {
    const HRSRC resource =
        FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST);  // the process's manifest
    ASSERT_NE(resource, nullptr);
    const std::string manifest(
        static_cast<const char*>(LockResource(LoadResource(nullptr, resource))),
        SizeofResource(nullptr, resource));
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
}

TEST_F(Win32WindowTest, EscapeDestroysTheWindowAndAsksToQuitWithZero) {
    for (ControlId from : {OutputBox, HelpButton, FinancialToDigitsMode}) {
        SCOPED_TRACE(std::string(controlDefinition(from).name));
        SetUp();
        SetFocus(control(from));
        const HWND closed = main();
        key(UserKey::Escape);
        EXPECT_FALSE(IsWindow(closed));
        EXPECT_EQ(takeQuitRequest(), 0);
    }
}

TEST_F(Win32WindowTest, StackingChangesOnlyThePlaceInTheStackingOrder) {
    // Another window of the desktop, active: no stacking request may take that from it.
    const HWND other = CreateWindowExW(0, L"Static", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                       100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetActiveWindow(other);
    pump();
    ASSERT_EQ(GetActiveWindow(), other);
    const RECT before = windowRect(main());
    const struct {
        Stacking request;
        bool topMost;
        bool aboveOther;
    } cases[] = {
        {Stacking::NoTopMost, false, true}, {Stacking::Bottom, false, false},
        {Stacking::Top, false, true},       {Stacking::TopMost, true, true},
        {Stacking::NoTopMost, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.request));
        window_->toolkit().setStacking(c.request);
        pump();
        EXPECT_EQ((GetWindowLongPtrW(main(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.topMost);
        EXPECT_EQ(isAbove(main(), other), c.aboveOther);
        EXPECT_EQ(windowRect(main()), before);
        EXPECT_EQ(GetActiveWindow(), other);
    }
    DestroyWindow(other);
}

TEST_F(Win32WindowTest, TheFocusComesBackWhenTheWindowIsActiveAgain) {
    const HWND other = CreateWindowExW(0, L"Static", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                       100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    for (ControlId target : {OutputBox, AlwaysOnTopCheckBox, TextToPinyinMode}) {
        SetFocus(control(target));
        SetActiveWindow(other);
        pump();
        ASSERT_EQ(GetActiveWindow(), other);
        SetActiveWindow(main());
        pump();
        EXPECT_EQ(focus(), target);
    }
    DestroyWindow(other);
    EXPECT_EQ(text(OutputBox), L"") << "the focus alone converts nothing";
}

TEST_F(Win32WindowTest, TheHelpBoxDisablesTheWindowAndItsButtonHasTheXpLook) {
    bool inspected = false;
    whenMessageBoxShows([&](HWND box) {
        inspected = true;
        EXPECT_FALSE(IsWindowEnabled(main())) << "the main window takes no input meanwhile";
        // Its OK button is a control created later: it has the XP look too.
        const HWND ok = GetDlgItem(box, IDOK);
        UpdateWindow(ok);
        EXPECT_TRUE(hasPixelOf(ok, kSchemeOne));
        pressOk(box);
    });
    click(HelpButton);
    EXPECT_TRUE(inspected);
    EXPECT_TRUE(IsWindowEnabled(main()));
}

TEST_F(Win32WindowTest, DrawsControlFramesInTheSchemeColourAndLabelsPlain) {
    UpdateWindow(main());
    for (ControlId target :
         {DeleteSpacesButton, AlwaysOnTopCheckBox, TextToPinyinMode, OptionsGroup, InputBox}) {
        EXPECT_TRUE(hasPixelOf(control(target), kSchemeOne)) << controlDefinition(target).name;
    }
    const std::vector<COLORREF> label = pixelsOf(control(InputLabel));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(label.front(), face);
    EXPECT_EQ(label.back(), face);
    bool darkText = false;
    for (COLORREF pixel : label) {
        EXPECT_FALSE(closeTo(pixel, kSchemeOne, 6));
        darkText = darkText || closeTo(pixel, RGB(0, 0, 0), 60);
    }
    EXPECT_TRUE(darkText);
    window_->toolkit().setXpLook(std::nullopt);
    UpdateWindow(main());
    for (ControlId target : {DeleteSpacesButton, OptionsGroup, InputBox}) {
        EXPECT_FALSE(hasPixelOf(control(target), kSchemeOne)) << controlDefinition(target).name;
    }
}

TEST_F(Win32WindowTest, TheEventPumpLeavesAQuitRequestForTheMainLoop) {
    window_->toolkit().endProgram(7);
    PostMessageW(control(InputBox), WM_CHAR, L'x', 1);  // queued after the request
    for (int round = 0; round < 3; ++round) {
        window_->toolkit().processPendingEvents();
    }
    EXPECT_EQ(text(InputBox), L"x") << "the pump still dispatches what waits besides";
    EXPECT_TRUE(IsWindow(main()));
    EXPECT_EQ(takeQuitRequest(), 7);
    EXPECT_EQ(takeQuitRequest(), std::nullopt) << "one request, not one per round";
}

TEST_F(Win32WindowTest, TheExitCodeSurvivesClosingTheWindow) {
    window_->toolkit().endProgram(3);
    window_->toolkit().closeWindow();
    EXPECT_FALSE(window_->toolkit().windowIsOpen());
    EXPECT_EQ(takeQuitRequest(), 3);
}

TEST(Win32Program, TheMainLoopAppliesTheKeyboardRulesUntilEscapeEndsItWithZero) {
    FakeStartupChecks checks;
    std::wstring focusAfterTab;
    whenDispatched([&] {
        // Inside the main loop, with the window shown and the first mode focused.
        postKey(GetFocus(), VK_TAB);
        whenDispatched([&] {
            focusAfterTab = windowText(GetFocus());
            postKey(GetFocus(), VK_ESCAPE);
        });
    });
    // A loop the keys fail to end is ended here, with a code of its own.
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        PostQuitMessage(99);
    });
    EXPECT_EQ(runProgram(GetModuleHandleW(nullptr), checks, SW_SHOWNORMAL), 0);
    KillTimer(nullptr, watchdog);
    EXPECT_EQ(focusAfterTab, L"2.简体转繁体");
    EXPECT_EQ(FindWindowW(MainWindow::kClassName, nullptr), nullptr) << "the window is gone";
}

// The controls go with the window, and the program ends with 0 once the conversion unwinds.
TEST_F(Win32WindowTest, EscapeDuringAConversionDestroysTheWindowAndAsksToQuitWithZero) {
    setText(InputBox, std::wstring(2000, L'中'));
    window_->handlers().setEventPumpInterval(std::chrono::microseconds(0));
    const HWND output = control(OutputBox);
    bool closed = false;
    whenDispatched([&] {
        key(UserKey::Escape);
        closed = true;
    });
    click(TextToPinyinMode);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(IsWindow(output));
    EXPECT_EQ(takeQuitRequest(), 0);
}

}  // namespace
}  // namespace quorrel::app
