// The Win32 window as a user meets it: the real window and controls in this process, driven by
// clicks, posted keys and message boxes, under Wine on an X display.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <memory>
#include <string>

#include "app/help_text.h"
#include "app/main_window_definition.h"
#include "app/win32/assembled_window.h"
#include "app/win32/wide_text.h"
#include "fake_toolkit.h"
#include "text/encoding.h"
#include "win32_test_support.h"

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

}  // namespace

// Controls print by their names in failure messages.
void PrintTo(ControlId id, std::ostream* out) { *out << controlDefinition(id).name; }

namespace {

constexpr COLORREF kSchemeOne = RGB(123, 158, 189);

// The request to quit that is waiting in this thread's queue, after everything queued before it;
// none when there is none.
std::optional<int> takeQuitRequest() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            return static_cast<int>(message.wParam);
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return std::nullopt;
}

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
        window_ = std::make_unique<AssembledWindow>(GetModuleHandleW(nullptr), checks_);
        ASSERT_EQ(window_->handlers.onMainWindowCreated(), std::nullopt);
        window_->window.show(SW_SHOWNORMAL);
        pump();
    }
    void TearDown() override {
        holdModifiers(false);
        window_.reset();
        // Destroying the window asks to quit; the next test must not find that request.
        takeQuitRequest();
    }

    HWND main() { return window_->window.handle(); }
    HWND control(ControlId id) { return window_->window.control(id); }
    std::wstring text(ControlId id) { return windowText(control(id)); }
    void setText(ControlId id, const std::wstring& text) {
        SetWindowTextW(control(id), text.c_str());
    }
    // Types at the end of a box, as a user who clicked there would.
    void type(ControlId id, wchar_t character) {
        SetFocus(control(id));
        const auto end = static_cast<WPARAM>(GetWindowTextLengthW(control(id)));
        SendMessageW(control(id), EM_SETSEL, end, static_cast<LPARAM>(end));
        PostMessageW(control(id), WM_CHAR, character, 1);
        pump();
    }
    void click(ControlId id) {
        SendMessageW(control(id), BM_CLICK, 0, 0);
        pump();
    }
    bool isChecked(ControlId id) {
        return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // A key pressed on the focused control.
    void key(UINT virtualKey, bool shift = false) {
        holdModifiers(shift);
        postKey(GetFocus(), virtualKey);
        pump();
        holdModifiers(false);
    }
    std::optional<ControlId> focus() { return window_->window.idOf(GetFocus()); }
    void pump() { window_->toolkit.processPendingEvents(); }

    FakeStartupChecks checks_;
    std::unique_ptr<AssembledWindow> window_;
};

TEST_F(Win32WindowTest, MatchesItsDefinitionAtStart) {
    EXPECT_EQ(windowText(main()), L"Quorrel");
    const RECT frame = windowRect(main());
    const int left = (GetSystemMetrics(SM_CXSCREEN) - kWindowWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - kWindowHeight) / 2;
    EXPECT_EQ(frame, (RECT{left, top, left + kWindowWidth, top + kWindowHeight}));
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
        const HWND parent = definition.parent ? control(*definition.parent) : main();
        EXPECT_EQ(GetParent(window), parent);
        EXPECT_EQ(GetDlgCtrlID(window),
                  MainWindow::kFirstControlId + static_cast<int>(definition.id));
        RECT rect = windowRect(window);
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect, (RECT{definition.x, definition.y, definition.x + definition.width,
                              definition.y + definition.height}));
        EXPECT_EQ(windowText(window), wideText(definition.text));
        EXPECT_EQ(SendMessageW(window, WM_GETFONT, 0, 0), font);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_TRUE(IsWindowEnabled(window));
        const LONG_PTR controlStyle = GetWindowLongPtrW(window, GWL_STYLE);
        const LONG_PTR extendedStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
        EXPECT_EQ(controlStyle & (WS_CHILD | WS_CLIPSIBLINGS), WS_CHILD | WS_CLIPSIBLINGS);
        EXPECT_EQ((controlStyle & WS_TABSTOP) != 0, definition.tabStop);
        const LONG_PTR buttonType = controlStyle & BS_TYPEMASK;
        switch (definition.kind) {
            case ControlKind::Label:
                EXPECT_TRUE(hasClass(window, L"Static"));
                EXPECT_EQ(controlStyle & SS_TYPEMASK, SS_OWNERDRAW) << "painted by the window";
                break;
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
                EXPECT_EQ(SendMessageW(window, BM_GETCHECK, 0, 0), BST_UNCHECKED);
                break;
            case ControlKind::CheckBox:
                EXPECT_TRUE(hasClass(window, L"Button"));
                EXPECT_EQ(buttonType, BS_AUTOCHECKBOX);
                EXPECT_NE(controlStyle & WS_GROUP, 0);
                EXPECT_EQ(SendMessageW(window, BM_GETCHECK, 0, 0), BST_CHECKED);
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
    EXPECT_EQ(focus(), TraditionalToSimplifiedMode);
    EXPECT_EQ(text(OutputBox), L"") << "the focus alone converts nothing";
    EXPECT_EQ(window_->handlers.currentZOrder(), 3);
}

TEST_F(Win32WindowTest, EveryModeConvertsThroughAClick) {
    const struct {
        ControlId mode;
        const wchar_t* input;
        const wchar_t* output;
    } cases[] = {
        {TraditionalToSimplifiedMode, L"漢字 後來", L"汉字 后来"},
        {SimplifiedToTraditionalMode, L"汉字", L"漢字"},
        {TextToPinyinMode, L"中国", L"zhong guo "},
        {DigitsToOrdinaryMode, L"2021\r\n第1章", L"二零二一\r\n第一章"},
        {OrdinaryToDigitsMode, L"一百二十三", L"1百2十3"},
        {DigitsToFinancialMode, L"2021", L"贰零贰壹"},
        {FinancialToDigitsMode, L"壹佰贰拾叁", L"1佰2拾3"},
        // Characters code page 936 lacks pass through whole.
        {DigitsToOrdinaryMode, L"😀𠀀 12 é", L"😀𠀀 一二 é"},
        {DigitsToOrdinaryMode, L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        setText(InputBox, c.input);
        setText(OutputBox, L"previous output");
        click(c.mode);
        EXPECT_TRUE(isChecked(c.mode));
        EXPECT_EQ(text(OutputBox), c.output);
        EXPECT_EQ(text(InputBox), c.input);
    }
}

TEST_F(Win32WindowTest, ConvertsOnClicksOnlyAndAgainOnTheSelectedMode) {
    setText(InputBox, L"1");
    click(DigitsToOrdinaryMode);
    EXPECT_EQ(text(OutputBox), L"一");
    type(InputBox, L'2');  // typing converts nothing
    EXPECT_EQ(text(InputBox), L"12");
    EXPECT_EQ(text(OutputBox), L"一");
    click(DigitsToOrdinaryMode);  // already selected: converts again
    EXPECT_EQ(text(OutputBox), L"一二");
    // Edits in the output box stay until the next conversion replaces them.
    type(OutputBox, L'x');
    EXPECT_EQ(text(OutputBox), L"一二x");
    click(DigitsToOrdinaryMode);
    EXPECT_EQ(text(OutputBox), L"一二");
    // Tabbing onto a mode converts nothing, though Windows reports a click to the window when
    // an automatic radio button gets the focus; Space on it does.
    setText(InputBox, L"3");
    SetFocus(control(InputBox));
    key(VK_TAB);
    ASSERT_EQ(focus(), OrdinaryToDigitsMode);
    key(VK_TAB);
    ASSERT_EQ(focus(), DigitsToFinancialMode);
    EXPECT_EQ(text(OutputBox), L"一二");
    EXPECT_FALSE(isChecked(DigitsToFinancialMode));
    key(VK_SPACE);
    EXPECT_EQ(text(OutputBox), L"叁");
    EXPECT_TRUE(isChecked(DigitsToFinancialMode));
    EXPECT_FALSE(isChecked(DigitsToOrdinaryMode));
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
        const std::function<void(ControlId)> handle = window_->window.onClicked;
        window_->window.onClicked = [this, handle](ControlId id) {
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
    key(VK_TAB);
    key(VK_TAB, true);
    key(VK_TAB);
    ASSERT_EQ(focus(), OrdinaryToDigitsMode);
    SetFocus(control(DigitsToFinancialMode));
    EXPECT_EQ(clicks_, std::vector<ControlId>{});
    EXPECT_EQ(text(OutputBox), L"");
    // A click takes the focus first, then clicks: one conversion.
    click(FinancialToDigitsMode);
    EXPECT_EQ(clicks_, std::vector<ControlId>{FinancialToDigitsMode});
    key(VK_UP);  // selects and focuses mode 6 before its click: none besides
    EXPECT_EQ(clicks_, std::vector<ControlId>{FinancialToDigitsMode});
    EXPECT_EQ(text(OutputBox), L"叁");
}

TEST_F(Win32WindowTest, DeleteSpacesActsOnTheOutputBoxAsItIs) {
    setText(InputBox, L"中国");
    click(TextToPinyinMode);
    EXPECT_EQ(text(OutputBox), L"zhong guo ");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), L"zhongguo");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), L"zhongguo");
    setText(OutputBox, L"a b\u3000c € d");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), L"ab\u3000c€d");
    EXPECT_EQ(text(InputBox), L"中国");
    setText(OutputBox, L"");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), L"");
}

TEST_F(Win32WindowTest, TabAndShiftTabFollowTheTabOrderRoundAndRound) {
    const auto order = tabOrder();
    for (std::size_t step = 1; step <= order.size(); ++step) {
        key(VK_TAB);
        EXPECT_EQ(focus(), order[step % order.size()]) << step;
    }
    for (std::size_t step = 1; step <= order.size(); ++step) {
        key(VK_TAB, true);
        EXPECT_EQ(focus(), order[(order.size() - step) % order.size()]) << step;
    }
    SetFocus(control(InputBox));
    key(VK_TAB);
    EXPECT_EQ(text(InputBox), L"") << "no tab character in an edit box";
    EXPECT_EQ(focus(), OrdinaryToDigitsMode);
    EXPECT_EQ(text(OutputBox), L"") << "moving the focus converts nothing";
    for (int mode = 1; mode <= kModeCount; ++mode) {
        EXPECT_FALSE(isChecked(radioButtonOf(static_cast<ConversionMode>(mode)))) << mode;
    }
}

TEST_F(Win32WindowTest, ArrowKeysSelectAndRunTheNeighbouringMode) {
    setText(InputBox, L"漢字12");
    key(VK_DOWN);  // the focus starts on mode 1
    EXPECT_TRUE(isChecked(SimplifiedToTraditionalMode));
    EXPECT_EQ(focus(), SimplifiedToTraditionalMode);
    EXPECT_EQ(text(OutputBox), L"漢字12");
    setText(InputBox, L"汉字12");
    key(VK_UP);
    EXPECT_TRUE(isChecked(TraditionalToSimplifiedMode));
    EXPECT_FALSE(isChecked(SimplifiedToTraditionalMode));
    EXPECT_EQ(text(OutputBox), L"汉字12");
    key(VK_LEFT);
    EXPECT_TRUE(isChecked(FinancialToDigitsMode));
    EXPECT_FALSE(isChecked(TraditionalToSimplifiedMode));
    EXPECT_EQ(focus(), FinancialToDigitsMode);
    key(VK_RIGHT);
    EXPECT_EQ(focus(), TraditionalToSimplifiedMode);
    EXPECT_TRUE(isChecked(TraditionalToSimplifiedMode));
    // In an edit box the arrows move the caret.
    setText(OutputBox, L"kept");
    SetFocus(control(InputBox));
    key(VK_DOWN);
    EXPECT_EQ(focus(), InputBox);
    EXPECT_EQ(text(OutputBox), L"kept");
}

TEST_F(Win32WindowTest, EnterBreaksLinesInEditBoxesAndDoesNothingElsewhere) {
    type(InputBox, L'a');
    key(VK_RETURN);
    type(InputBox, L'b');
    EXPECT_EQ(text(InputBox), L"a\r\nb");
    SetFocus(control(OutputBox));
    key(VK_RETURN, true);  // Shift+Enter is a line break too
    EXPECT_EQ(text(OutputBox), L"\r\n");
    EXPECT_EQ(window_->toolkit.boxText(OutputBox), u"\r\n");  // CR LF, as the handlers read
    setText(OutputBox, L"a b");
    for (ControlId target :
         {DeleteSpacesButton, HelpButton, AlwaysOnTopCheckBox, TextToPinyinMode}) {
        SCOPED_TRACE(std::string(controlDefinition(target).name));
        SetFocus(control(target));
        key(VK_RETURN);
        EXPECT_TRUE(visibleWindowsOf(GetCurrentProcessId(), L"#32770").empty());
        EXPECT_EQ(text(OutputBox), L"a b");
        EXPECT_FALSE(isChecked(TextToPinyinMode));
    }
    EXPECT_TRUE(isChecked(AlwaysOnTopCheckBox));
}

TEST_F(Win32WindowTest, EscapeClosesTheWindowFromAnyControlAndTheProgramEndsWithZero) {
    for (ControlId from : {OutputBox, HelpButton, FinancialToDigitsMode}) {
        SCOPED_TRACE(std::string(controlDefinition(from).name));
        window_.reset();
        takeQuitRequest();
        SetUp();
        SetFocus(control(from));
        const HWND closed = main();
        key(VK_ESCAPE);
        EXPECT_FALSE(IsWindow(closed));
        EXPECT_FALSE(window_->toolkit.windowIsOpen());
        EXPECT_EQ(takeQuitRequest(), 0);
    }
}

TEST_F(Win32WindowTest, AlwaysOnTopAgreesWithItsTick) {
    const RECT before = windowRect(main());
    for (int clicks = 1; clicks <= 3; ++clicks) {
        click(AlwaysOnTopCheckBox);
        const bool onTop = clicks % 2 == 0;
        EXPECT_EQ(isChecked(AlwaysOnTopCheckBox), onTop) << clicks;
        EXPECT_EQ(window_->handlers.currentZOrder(), onTop ? 3 : 4) << clicks;
        EXPECT_EQ((GetWindowLongPtrW(main(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, onTop) << clicks;
        EXPECT_EQ(windowRect(main()), before) << clicks;
        EXPECT_TRUE(IsWindowVisible(main()));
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
        window_->toolkit.setStacking(c.request);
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

TEST_F(Win32WindowTest, HelpBoxIsTaskModalWithTheUsageTextAndOneButton) {
    setText(InputBox, L"1");
    bool inspected = false;
    whenMessageBoxShows([&](HWND box) {
        inspected = true;
        EXPECT_EQ(windowText(box), L"使用说明");
        EXPECT_EQ(utf16Text(messageBoxText(box)), toUtf16(helpText()));
        EXPECT_EQ(childrenOf(box, L"Button").size(), 1u);
        EXPECT_EQ(GetWindow(box, GW_OWNER), main());
        EXPECT_FALSE(IsWindowEnabled(main())) << "the main window takes no input meanwhile";
        // Its OK button is a control created later: it has the XP look too.
        const HWND ok = GetDlgItem(box, IDOK);
        UpdateWindow(ok);
        EXPECT_TRUE(hasPixelOf(ok, kSchemeOne));
        // Keys for the box are the box's: Esc closes it, not the main window.
        postKey(ok, VK_ESCAPE);
    });
    click(HelpButton);
    EXPECT_TRUE(inspected);
    EXPECT_TRUE(visibleWindowsOf(GetCurrentProcessId(), L"#32770").empty());
    EXPECT_TRUE(IsWindowEnabled(main()));
    EXPECT_TRUE(window_->toolkit.windowIsOpen());
    EXPECT_EQ(focus(), HelpButton) << "the focus comes back where it was";
    EXPECT_EQ(text(OutputBox), L"");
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
    window_->toolkit.setXpLook(std::nullopt);
    UpdateWindow(main());
    for (ControlId target : {DeleteSpacesButton, OptionsGroup, InputBox}) {
        EXPECT_FALSE(hasPixelOf(control(target), kSchemeOne)) << controlDefinition(target).name;
    }
}

TEST_F(Win32WindowTest, TheEventPumpLeavesAQuitRequestForTheMainLoop) {
    window_->toolkit.endProgram(7);
    PostMessageW(control(InputBox), WM_CHAR, L'x', 1);  // queued after the request
    for (int round = 0; round < 3; ++round) {
        window_->toolkit.processPendingEvents();
    }
    EXPECT_EQ(text(InputBox), L"x") << "the pump still dispatches what waits besides";
    EXPECT_TRUE(IsWindow(main()));
    EXPECT_EQ(takeQuitRequest(), 7);
    EXPECT_EQ(takeQuitRequest(), std::nullopt) << "one request, not one per round";
}

TEST_F(Win32WindowTest, TheExitCodeSurvivesClosingTheWindow) {
    window_->toolkit.endProgram(3);
    window_->toolkit.closeWindow();
    EXPECT_FALSE(window_->toolkit.windowIsOpen());
    EXPECT_EQ(takeQuitRequest(), 3);
}

TEST(Win32StartupEvent, AFailedCheckShowsItsBoxBeforeTheWindowAndGivesTheExitCode) {
    const struct {
        bool anotherCopyRuns;
        bool intact;
        std::wstring caption;
        int exitCode;
    } cases[] = {
        {true, true, L"禁止重复运行", 0},
        {false, false, L"程序文件校验失败", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitCode);
        FakeStartupChecks checks;
        checks.anotherCopyRuns = c.anotherCopyRuns;
        checks.intact = c.intact;
        HWND shownFor = nullptr;
        std::unique_ptr<AssembledWindow> window;
        whenMessageBoxShows([&](HWND box) {
            shownFor = box;
            EXPECT_EQ(windowText(box), c.caption);
            EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "the window is not shown yet";
            EXPECT_FALSE(IsWindowVisible(window->window.handle()));
            pressOk(box);
        });
        window = std::make_unique<AssembledWindow>(GetModuleHandleW(nullptr), checks);
        EXPECT_EQ(window->handlers.onMainWindowCreated(), c.exitCode);
        EXPECT_NE(shownFor, nullptr);
        EXPECT_EQ(checks.claimedTitle, "Quorrel");
        window.reset();
        takeQuitRequest();
    }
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

// A pinyin conversion long enough to be interrupted. Short lines: Wine's edit box takes time
// that grows with the square of a wrapped line's length.
class LongPinyinTest : public Win32WindowTest {
  protected:
    void SetUp() override {
        Win32WindowTest::SetUp();
        for (int line = 0; line < 25; ++line) {
            input_ += std::wstring(40, L'中') + L"\r\n";
        }
        input_ += L"1";
        setText(InputBox, input_);
        window_->handlers.setEventPumpInterval(std::chrono::microseconds(0));
    }
    std::wstring converted(ConversionMode mode, const std::wstring& input) {
        const GbkText text = toGbkText(utf16Text(input));
        return wideText(toUtf16(convertText(mode, text)));
    }
    // Runs during the conversion that the next click starts, from its event pump's first round.
    void duringConversion(std::function<void()> action) {
        whenDispatched([this, action] {
            ranDuringConversion_ = true;
            action();
        });
    }
    void TearDown() override {
        EXPECT_TRUE(ranDuringConversion_) << "the conversion ended before the action";
        Win32WindowTest::TearDown();
    }

    std::wstring input_;
    bool ranDuringConversion_ = false;
};

TEST_F(LongPinyinTest, AnotherModeConvertsAtOnceAndIsOverwrittenLater) {
    std::wstring meanwhile;
    duringConversion([&] {
        click(DigitsToOrdinaryMode);
        meanwhile = text(OutputBox);
    });
    click(TextToPinyinMode);
    EXPECT_EQ(meanwhile, converted(ConversionMode::DigitsToOrdinaryNumerals, input_));
    EXPECT_EQ(text(OutputBox), converted(ConversionMode::TextToPinyin, input_));
    EXPECT_TRUE(isChecked(DigitsToOrdinaryMode));
    EXPECT_FALSE(isChecked(TextToPinyinMode));
}

TEST_F(LongPinyinTest, ASecondPinyinClickRunsNestedAndTheFirstWritesLast) {
    std::wstring nested;
    duringConversion([&] {
        setText(InputBox, L"行长");
        click(TextToPinyinMode);
        nested = text(OutputBox);
    });
    click(TextToPinyinMode);
    EXPECT_EQ(nested, L"xing chang ");
    EXPECT_EQ(text(OutputBox), converted(ConversionMode::TextToPinyin, input_));
}

TEST_F(LongPinyinTest, TheHelpBoxSuspendsTheConversion) {
    setText(OutputBox, L"before");
    bool boxWasOpen = false;
    duringConversion([&] {
        whenMessageBoxShows([&](HWND box) {
            boxWasOpen = true;
            Sleep(50);
            EXPECT_EQ(text(OutputBox), L"before") << "the conversion went on under the box";
            pressOk(box);
        });
        click(HelpButton);
    });
    click(TextToPinyinMode);
    EXPECT_TRUE(boxWasOpen);
    EXPECT_EQ(text(OutputBox), converted(ConversionMode::TextToPinyin, input_));
}

TEST_F(LongPinyinTest, EscapeDuringTheConversionClosesTheWindowAndEndsWithZero) {
    const HWND output = control(OutputBox);
    duringConversion([&] { key(VK_ESCAPE); });
    click(TextToPinyinMode);
    EXPECT_FALSE(window_->toolkit.windowIsOpen());
    EXPECT_FALSE(IsWindow(output));
    EXPECT_EQ(takeQuitRequest(), 0);
}

}  // namespace
}  // namespace quorrel::app
