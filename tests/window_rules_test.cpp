// The window's behaviour without a toolkit: the handlers, the keyboard rules and the mappings,
// through a recording fake.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>

#include "app/help_text.h"
#include "app/keyboard.h"
#include "app/main_window_definition.h"
#include "app/main_window_handlers.h"
#include "app/screen_placement.h"
#include "app/xp_look.h"
#include "app/z_order.h"
#include "fake_toolkit.h"
#include "text/encoding.h"

namespace quorrel::app {
namespace {

using enum ControlId;

// The address comparison holds only if controlDefinition returns the very entry of
// mainWindowControls. The tab stops are gathered in table order but compared with the tab order
// sorted by id. Equality therefore needs every tab stop exactly once, with the table listing them
// in id order.
TEST(WindowDefinition, TabOrderHoldsEveryTabStopOnce) {
    std::vector<ControlId> tabStops;
    for (const ControlDefinition& control : mainWindowControls()) {
        EXPECT_EQ(&controlDefinition(control.id), &control);
        if (control.tabStop) {
            tabStops.push_back(control.id);
        }
    }
    // Sorting a copy makes a duplicate or a missing stop show up as a difference, whatever order
    // the tab order itself has.
    std::vector<ControlId> order(tabOrder().begin(), tabOrder().end());
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, tabStops);
    EXPECT_EQ(tabOrder().front(), TraditionalToSimplifiedMode);
    // The modes are numbered from 1 to kModeCount. Each one must map to a radio button and back to
    // itself.
    for (int mode = 1; mode <= kModeCount; ++mode) {
        const auto conversion = static_cast<ConversionMode>(mode);
        EXPECT_EQ(modeOf(radioButtonOf(conversion)), conversion);
        EXPECT_EQ(controlDefinition(radioButtonOf(conversion)).kind, ControlKind::RadioButton);
    }
    EXPECT_EQ(modeOf(InputBox), std::nullopt);
}

// Only labels name a control, and only edit boxes have a label. Each label's control is the id
// right after the label's own, so InputLabel directly precedes InputBox in ControlId.
TEST(WindowDefinition, EachLabelNamesTheEditBoxThatFollowsIt) {
    for (const ControlDefinition& control : mainWindowControls()) {
        SCOPED_TRACE(std::string(control.name));
        const std::optional<ControlId> labelled = labelledControl(control.id);
        EXPECT_EQ(labelled.has_value(), control.kind == ControlKind::Label);
        EXPECT_EQ(labelOf(control.id).has_value(), control.kind == ControlKind::EditBox);
        if (labelled) {
            EXPECT_EQ(static_cast<int>(*labelled), static_cast<int>(control.id) + 1);
            EXPECT_EQ(labelOf(*labelled), control.id);
        }
    }
    EXPECT_EQ(labelledControl(InputLabel), InputBox);
    EXPECT_EQ(labelledControl(OutputLabel), OutputBox);
}

// Worked example from the first case: x = (1280 - 558) / 2 = 361 and y = (800 - 522) / 2 = 139. In
// the panel case, x = 64 + (1216 - 558) / 2 = 393 and y = 28 + (772 - 522) / 2 = 153.
TEST(ScreenPlacement, CentresInTheFreeAreaAndKeepsTheCaptionWithinReach) {
    const struct {
        ScreenRect area;
        int width, height;
        ScreenRect placed;
    } cases[] = {
        {{0, 0, 1280, 800}, 558, 522, {361, 139, 558, 522}},
        {{0, 0, 1281, 801}, 558, 522, {361, 139, 558, 522}},  // halves toward zero
        {{0, 0, 558, 522}, 558, 522, {0, 0, 558, 522}},
        // A panel on the left or at the top: the free area starts after it.
        {{64, 28, 1216, 772}, 558, 522, {393, 153, 558, 522}},
        // Larger than the area: at its edge, along the axis where it does not fit.
        {{0, 0, 1024, 768}, 1256, 1166, {0, 0, 1256, 1166}},
        {{0, 0, 1280, 720}, 837, 783, {221, 0, 837, 783}},
        {{0, 0, 800, 1200}, 837, 783, {0, 208, 837, 783}},
        {{100, 40, 455, 341}, 558, 522, {100, 40, 558, 522}},
    };
    for (const auto& c : cases) {
        // Traces the failing case by its index, taken as the distance from the start of the array.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        EXPECT_EQ(placeWithin(c.area, c.width, c.height), c.placed);
    }
}

// Tab and Shift+Tab wrap around the tab order, and Tab with nothing focused goes to the first
// mode. Arrow keys move between mode buttons and wrap at both ends, but pass through on other
// controls. Escape closes the window even with no focus. Enter reaches only the edit boxes and is
// swallowed everywhere else.
TEST(KeyboardRules, FollowTheWindowsKeyTable) {
    const struct {
        KeyPress press;
        std::optional<ControlId> focus;
        KeyAction action;
    } cases[] = {
        {{Key::Tab},
         TraditionalToSimplifiedMode,
         {KeyEffect::MoveFocus, SimplifiedToTraditionalMode}},
        {{Key::Tab}, DigitsToOrdinaryMode, {KeyEffect::MoveFocus, InputBox}},
        {{Key::Tab}, InputBox, {KeyEffect::MoveFocus, OrdinaryToDigitsMode}},
        {{Key::Tab}, AlwaysOnTopCheckBox, {KeyEffect::MoveFocus, TraditionalToSimplifiedMode}},
        {{Key::Tab}, std::nullopt, {KeyEffect::MoveFocus, TraditionalToSimplifiedMode}},
        {{Key::Tab, true},
         TraditionalToSimplifiedMode,
         {KeyEffect::MoveFocus, AlwaysOnTopCheckBox}},
        {{Key::Tab, true}, OutputBox, {KeyEffect::MoveFocus, FinancialToDigitsMode}},
        {{Key::Down},
         TraditionalToSimplifiedMode,
         {KeyEffect::SelectMode, SimplifiedToTraditionalMode}},
        {{Key::Right}, FinancialToDigitsMode, {KeyEffect::SelectMode, TraditionalToSimplifiedMode}},
        {{Key::Up}, TraditionalToSimplifiedMode, {KeyEffect::SelectMode, FinancialToDigitsMode}},
        {{Key::Left}, TextToPinyinMode, {KeyEffect::SelectMode, SimplifiedToTraditionalMode}},
        {{Key::Down}, InputBox, {KeyEffect::PassToControl}},
        {{Key::Left}, HelpButton, {KeyEffect::PassToControl}},
        {{Key::Escape}, InputBox, {KeyEffect::CloseWindow}},
        {{Key::Escape}, std::nullopt, {KeyEffect::CloseWindow}},
        {{Key::Enter}, InputBox, {KeyEffect::PassToControl}},
        {{Key::Enter}, OutputBox, {KeyEffect::PassToControl}},
        {{Key::Enter}, HelpButton, {KeyEffect::Swallow}},
        {{Key::Enter}, AlwaysOnTopCheckBox, {KeyEffect::Swallow}},
        {{Key::Enter}, TextToPinyinMode, {KeyEffect::Swallow}},
        {{Key::Other}, TextToPinyinMode, {KeyEffect::PassToControl}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.press.key));
        EXPECT_EQ(keyAction(c.press, c.focus), c.action);
    }
}

// Code 3 gives TopMost, and 4 or any higher code gives NoTopMost. Code 2 gives Bottom. Code 1,
// zero and every negative code, down to INT32_MIN, give Top.
TEST(ZOrder, MapsEveryCodeToAStackingRequest) {
    const std::pair<ZOrderCode, Stacking> cases[] = {
        {-5, Stacking::Top},        {0, Stacking::Top},
        {1, Stacking::Top},         {2, Stacking::Bottom},
        {3, Stacking::TopMost},     {4, Stacking::NoTopMost},
        {5, Stacking::NoTopMost},   {INT32_MAX, Stacking::NoTopMost},
        {INT32_MIN, Stacking::Top},
    };
    for (const auto& [code, stacking] : cases) {
        EXPECT_EQ(stackingFor(code), stacking) << code;
    }
}

// Only schemes 1 to 3 have a colour. Zero, negative and higher numbers fall back to the plain
// look.
TEST(XpLook, HasThreeSchemesAndOtherwiseThePlainLook) {
    EXPECT_EQ(xpLookColour(1), (Rgb{123, 158, 189}));
    EXPECT_EQ(xpLookColour(2), (Rgb{164, 185, 127}));
    EXPECT_EQ(xpLookColour(3), (Rgb{198, 197, 215}));
    for (int scheme : {0, 4, -1}) {
        EXPECT_EQ(xpLookColour(scheme), std::nullopt) << scheme;
    }
}

// The window takes references to toolkit and checks. It is declared after them because members are
// built in declaration order.
class MainWindowTest : public testing::Test {
  protected:
    FakeToolkit toolkit;
    FakeStartupChecks checks;
    MainWindowHandlers window{toolkit, checks};
};

// A clean start claims the single instance under the title and applies the XP look of scheme 1.
// Only then does it ask for TopMost stacking, and the recorded calls check that order.
TEST_F(MainWindowTest, StartsOnTopInTheXpLook) {
    EXPECT_EQ(window.onMainWindowCreated(), std::nullopt);
    EXPECT_EQ(checks.claimedTitle, "Quorrel");
    EXPECT_EQ(window.currentZOrder(), kAlwaysOnTop);
    EXPECT_EQ(toolkit.xpLook, (Rgb{123, 158, 189}));
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"xp look", "stacking"}));
    EXPECT_EQ(toolkit.stackings, std::vector<Stacking>{Stacking::TopMost});
}

// A refused start returns exit code 0. Its box has no owner, and the look and stacking are never
// applied.
TEST_F(MainWindowTest, RefusesToRunBesideAnotherCopy) {
    checks.anotherCopyRuns = true;
    EXPECT_EQ(window.onMainWindowCreated(), 0);
    ASSERT_EQ(toolkit.messageBoxes.size(), 1u);
    const ShownMessageBox& box = toolkit.messageBoxes[0];
    EXPECT_EQ(box.caption, u"禁止重复运行");
    EXPECT_EQ(box.text, u"您已经运行了一个相同的程序!");
    EXPECT_EQ(box.style, 0x2030u);  // exclamation, OK, task-modal
    EXPECT_EQ(box.owner, Owner::None);
    EXPECT_EQ(toolkit.calls, std::vector<std::string>{"message box"}) << "no XP look, no stacking";
}

// A damaged executable ends with code 1. Its style differs from the refusal's only in the icon, a
// stop sign in place of the exclamation.
TEST_F(MainWindowTest, EndsWhenTheExecutableIsDamaged) {
    checks.intact = false;
    EXPECT_EQ(window.onMainWindowCreated(), 1);
    ASSERT_EQ(toolkit.messageBoxes.size(), 1u);
    EXPECT_EQ(toolkit.messageBoxes[0].style, 0x2010u);
    EXPECT_EQ(toolkit.calls, std::vector<std::string>{"message box"});
}

// The window starts always on top, so the first click turns that off and each later click flips it
// again. Each click also sends the matching stacking request.
TEST_F(MainWindowTest, AlwaysOnTopTogglesBetweenThreeAndFour) {
    window.onMainWindowCreated();
    const ZOrderCode expected[] = {kNotAlwaysOnTop, kAlwaysOnTop, kNotAlwaysOnTop};
    for (ZOrderCode code : expected) {
        window.onAlwaysOnTopClicked();
        EXPECT_EQ(window.currentZOrder(), code);
        EXPECT_EQ(toolkit.stackings.back(), stackingFor(code));
    }
}

// Each digit becomes its financial numeral, even inside other text: "2021" becomes "贰零贰壹", and the
// 3 in "第3章" becomes "叁". CR LF is kept, and the input box is left as it was. An empty input
// empties the output.
TEST_F(MainWindowTest, ConvertsTheInputBoxIntoTheOutputBox) {
    toolkit.boxes[InputBox] = u"2021\r\n第3章";
    toolkit.boxes[OutputBox] = u"old";
    window.onModeClicked(ConversionMode::DigitsToFinancialNumerals);
    EXPECT_EQ(toolkit.boxes[OutputBox], u"贰零贰壹\r\n第叁章");
    EXPECT_EQ(toolkit.boxes[InputBox], u"2021\r\n第3章");
    toolkit.boxes[InputBox] = u"";
    window.onModeClicked(ConversionMode::DigitsToFinancialNumerals);
    EXPECT_EQ(toolkit.boxes[OutputBox], u"");
}

TEST_F(MainWindowTest, LineBreaksAreCrLfWhileConverting) {
    // Boxes hold CR LF, which reads as two units, two spaces; a bare LF would straddle the next
    // character.
    toolkit.boxes[InputBox] = u"中国人\r\n你好";
    window.onModeClicked(ConversionMode::TextToPinyin);
    EXPECT_EQ(toolkit.boxes[OutputBox], u"zhong guo ren  ni hao ");
}

// Only ASCII spaces go, while the ideographic space U+3000 stays. The input box is not touched.
TEST_F(MainWindowTest, DeleteSpacesWorksOnTheOutputBox) {
    toolkit.boxes[InputBox] = u"a b";
    toolkit.boxes[OutputBox] = u"x y\u3000z €  end";
    window.onDeleteSpacesClicked();
    EXPECT_EQ(toolkit.boxes[OutputBox], u"xy\u3000z€end");
    EXPECT_EQ(toolkit.boxes[InputBox], u"a b");
}

TEST_F(MainWindowTest, RefusesANulCharacterWithAMessage) {
    // The literal is split in two because "\03" would read as a single octal escape. The explicit
    // length of 4 keeps the NUL inside the string.
    toolkit.boxes[InputBox] = std::u16string(
        u"12\0"
        u"3",
        4);
    toolkit.boxes[OutputBox] = u"kept";
    window.onModeClicked(ConversionMode::DigitsToOrdinaryNumerals);
    // The conversion is refused, so the output keeps its text. The box that explains why is owned
    // by the main window.
    EXPECT_EQ(toolkit.boxes[OutputBox], u"kept");
    ASSERT_EQ(toolkit.messageBoxes.size(), 1u);
    EXPECT_EQ(toolkit.messageBoxes[0].owner, Owner::MainWindow);
}

// The toolkit throws as the handler reads a box. The handler shows the out-of-memory box, ends
// with code 1 and closes the window.
TEST_F(MainWindowTest, ReportsAFailedAllocationAndEnds) {
    toolkit.onReadBox = [] { throw std::bad_alloc(); };
    window.onModeClicked(ConversionMode::TextToPinyin);
    ASSERT_EQ(toolkit.messageBoxes.size(), 1u);
    EXPECT_EQ(toolkit.messageBoxes[0].text, u"内存不足，Quorrel 将退出。");
    EXPECT_EQ(toolkit.endedWith, 1);
    EXPECT_FALSE(toolkit.open);
}

// Whatever a handler throws, Qt must not see it: it would end the process without a word.
TEST(MainWindowFailures, AnythingThrownEndsInABoxAndExitOne) {
    // Each kind of throw is run through each of the four handlers, with a fresh fake each time so
    // that counts start at zero. A runtime_error's message is appended to the box's text. A throw
    // that is not a std::exception gets the generic sentence.
    const struct {
        const char* what;
        std::function<void()> raise;
        std::u16string message;
    } failures[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, u"内存不足，Quorrel 将退出。"},
        {"runtime_error", [] { throw std::runtime_error("table damaged"); },
         u"Quorrel 遇到内部错误，将退出：table damaged"},
        {"not a std::exception", [] { throw 42; }, u"Quorrel 遇到内部错误，将退出。"},
    };
    const struct {
        const char* what;
        std::function<void(FakeToolkit&, MainWindowHandlers&, const std::function<void()>&)> run;
    } handlers[] = {
        {"mode",
         [](FakeToolkit& toolkit, MainWindowHandlers& window, const std::function<void()>& raise) {
             toolkit.onReadBox = raise;
             window.onModeClicked(ConversionMode::TextToPinyin);
         }},
        {"删除空格",
         [](FakeToolkit& toolkit, MainWindowHandlers& window, const std::function<void()>& raise) {
             toolkit.onReadBox = raise;
             window.onDeleteSpacesClicked();
         }},
        {"置顶窗口",
         [](FakeToolkit& toolkit, MainWindowHandlers& window, const std::function<void()>& raise) {
             toolkit.onSetStacking = raise;
             window.onAlwaysOnTopClicked();
         }},
        {"Tab",
         [](FakeToolkit& toolkit, MainWindowHandlers& window, const std::function<void()>& raise) {
             toolkit.onSetFocus = raise;
             // Tab still counts as handled even when moving the focus throws.
             EXPECT_TRUE(window.onKeyPressed({Key::Tab})) << "the key is taken";
         }},
    };
    for (const auto& failure : failures) {
        for (const auto& handler : handlers) {
            SCOPED_TRACE(std::string(handler.what) + ", " + failure.what);
            FakeToolkit toolkit;
            FakeStartupChecks checks;
            MainWindowHandlers window(toolkit, checks);
            handler.run(toolkit, window, failure.raise);
            ASSERT_EQ(toolkit.messageBoxes.size(), 1u);
            EXPECT_EQ(toolkit.messageBoxes[0].text, failure.message);
            EXPECT_EQ(toolkit.messageBoxes[0].style, 0x2010u);  // stop sign, OK, task-modal
            EXPECT_EQ(toolkit.messageBoxes[0].owner, Owner::MainWindow);
            EXPECT_EQ(toolkit.endedWith, 1);
            EXPECT_FALSE(toolkit.open);
        }
    }
}

TEST_F(MainWindowTest, ClicksDuringAConversionNestOnlyToTheBound) {
    toolkit.boxes[InputBox] = u"中国人民";
    window.setEventPumpInterval(std::chrono::microseconds(0));
    int depth = 0;
    int deepest = 0;
    int conversions = 0;
    toolkit.onReadBox = [&] { ++conversions; };
    // A click on mode 3 whenever the window processes events, as a held key would give; the
    // guard only keeps a broken bound from recursing without end.
    toolkit.onPendingEvents = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        // Allowing one call past the bound lets a bound that is off by one show up in deepest.
        if (depth <= MainWindowHandlers::kDeepestNesting + 1) {
            window.onModeClicked(ConversionMode::TextToPinyin);
        }
        --depth;
    };
    window.onModeClicked(ConversionMode::TextToPinyin);
    // Events are processed inside conversions nested this deep, and no deeper.
    EXPECT_EQ(deepest, MainWindowHandlers::kDeepestNesting);
    // Four units: every conversion above the deepest runs four nested ones.
    EXPECT_EQ(conversions, 1 + 4 + 4 * 4 + 4 * 4 * 4);
    // Every nested conversion writes the same text, so the final output is simply the text of the
    // four units. The window stays open.
    EXPECT_EQ(toolkit.boxes[OutputBox], u"zhong guo ren min ");
    EXPECT_TRUE(toolkit.open);
    // Once unwound, a click converts again.
    toolkit.onPendingEvents = nullptr;
    toolkit.boxes[InputBox] = u"行长";
    window.onModeClicked(ConversionMode::TextToPinyin);
    EXPECT_EQ(toolkit.boxes[OutputBox], u"xing chang ");
}

TEST_F(MainWindowTest, AtTheNestingBoundAnArrowKeySelectsButConvertsNothing) {
    toolkit.boxes[InputBox] = u"中国";
    window.setEventPumpInterval(std::chrono::microseconds(0));
    int depth = 0;
    bool pressed = false;
    toolkit.onPendingEvents = [&] {
        ++depth;
        // Conversions nest until the pump at the bound. There, one Down press on mode button
        // OrdinaryToDigitsMode must select its neighbour and move the focus, but leave the output
        // alone.
        if (depth < MainWindowHandlers::kDeepestNesting) {
            window.onModeClicked(ConversionMode::TextToPinyin);
        } else if (!pressed) {
            pressed = true;
            toolkit.boxes[OutputBox] = u"meanwhile";
            toolkit.focus = OrdinaryToDigitsMode;
            EXPECT_TRUE(window.onKeyPressed({Key::Down}));
            EXPECT_EQ(toolkit.selectedRadio, DigitsToFinancialMode);
            EXPECT_EQ(toolkit.focus, DigitsToFinancialMode);
            EXPECT_EQ(toolkit.boxes[OutputBox], u"meanwhile") << "mode 6 converted";
        }
        --depth;
    };
    window.onModeClicked(ConversionMode::TextToPinyin);
    EXPECT_TRUE(pressed);
    // After unwinding, the outer conversion still writes its own result over "meanwhile".
    EXPECT_EQ(toolkit.boxes[OutputBox], u"zhong guo ");
}

// The help box is owned by the window, has an OK button and no icon, and opens with the first
// mode's entry.
TEST_F(MainWindowTest, ShowsTheHelpBoxOwnedByTheWindow) {
    window.onHelpClicked();
    ASSERT_EQ(toolkit.messageBoxes.size(), 1u);
    const ShownMessageBox& box = toolkit.messageBoxes[0];
    EXPECT_EQ(box.caption, u"使用说明");
    EXPECT_EQ(box.style, 0x2000u);  // OK only, no icon, task-modal
    EXPECT_EQ(box.owner, Owner::MainWindow);
    EXPECT_TRUE(box.text.starts_with(u"1.繁体转简体\r\n繁体字 转换成 简体字\r\n\r\n2.简体转繁体"));
}

// The usage part has seven entries, each a label line, a description line and an empty line, all
// with CR LF. The four lines about the program that follow hold three line feeds, end without a
// line break, start with the name and mention MIT.
TEST(HelpText, IsTheUsageThenFourLinesAboutTheProgram) {
    const std::string text = toUtf8(helpText());
    const std::string usage =
        "1.繁体转简体\r\n繁体字 转换成 简体字\r\n\r\n2.简体转繁体\r\n简体字 转换成 繁体字\r\n\r\n"
        "3.文字转拼音\r\n汉字 转换成 拼音以空格隔开，点击删除按钮即可删除全部空格\r\n\r\n"
        "4.数字转大写\r\n1234567890 转换成 一二三四五六七八九零\r\n\r\n"
        "5.大写转数字\r\n一二三四五六七八九零 转换成 1234567890\r\n\r\n"
        "6.数字转汉字\r\n1234567890 转换成 壹贰叁肆伍陆柒捌玖零\r\n\r\n"
        "7.汉字转数字\r\n壹贰叁肆伍陆柒捌玖零 转换成 1234567890\r\n\r\n";
    ASSERT_TRUE(text.starts_with(usage)) << text;
    const std::string about = text.substr(usage.size());
    EXPECT_EQ(std::count(about.begin(), about.end(), '\n'), 3) << about;
    EXPECT_FALSE(about.ends_with("\r\n"));
    EXPECT_TRUE(about.starts_with("Quorrel ")) << about;
    EXPECT_NE(about.find("MIT"), std::string::npos);
}

// Right on the last mode wraps to the first, selecting and focusing it. Up on OrdinaryToDigitsMode
// runs mode 4, turning "12" into "一二". An unknown key is not taken, and Escape closes the window.
TEST_F(MainWindowTest, ArrowKeysSelectAndRunTheNeighbouringMode) {
    toolkit.boxes[InputBox] = u"12";
    toolkit.focus = FinancialToDigitsMode;
    EXPECT_TRUE(window.onKeyPressed({Key::Right}));
    EXPECT_EQ(toolkit.selectedRadio, TraditionalToSimplifiedMode);
    EXPECT_EQ(toolkit.focus, TraditionalToSimplifiedMode);
    toolkit.focus = OrdinaryToDigitsMode;
    EXPECT_TRUE(window.onKeyPressed({Key::Up}));
    EXPECT_EQ(toolkit.boxes[OutputBox], u"一二");  // mode 4 ran
    EXPECT_FALSE(window.onKeyPressed({Key::Other}));
    EXPECT_TRUE(window.onKeyPressed({Key::Escape}));
    EXPECT_FALSE(toolkit.open);
}

// Closing the window in the second round does not stop the pumping, which still runs once after
// each of the four units. The result is dropped, and the output keeps "before".
TEST_F(MainWindowTest, PinyinProcessesEventsAndDropsItsResultWhenTheWindowCloses) {
    toolkit.boxes[InputBox] = u"中国人民";
    toolkit.boxes[OutputBox] = u"before";
    window.setEventPumpInterval(std::chrono::microseconds(0));
    toolkit.onPendingEvents = [&] {
        if (toolkit.pendingEventRounds == 2) {
            toolkit.open = false;
        }
    };
    window.onModeClicked(ConversionMode::TextToPinyin);
    EXPECT_EQ(toolkit.pendingEventRounds, 4) << "once after every unit";
    EXPECT_EQ(toolkit.boxes[OutputBox], u"before");
}

// With a 1 µs interval, events are still pumped at least once over 200000 units. There are at most
// 200000 / 256 = 781 rounds, which is no more than one round per 256 units on average.
TEST_F(MainWindowTest, ThrottledPinyinStillProcessesEvents) {
    toolkit.boxes[InputBox] = std::u16string(200000, u'中');
    window.setEventPumpInterval(std::chrono::microseconds(1));
    window.onModeClicked(ConversionMode::TextToPinyin);
    EXPECT_GT(toolkit.pendingEventRounds, 0);
    EXPECT_LE(toolkit.pendingEventRounds, 200000 / 256);
}

}  // namespace
}  // namespace quorrel::app
