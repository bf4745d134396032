// The window as a user meets it, the same on every toolkit: the real window of the toolkit this
// test program is built with, driven through a WindowDriver by clicks, keys and message boxes.
// What only one toolkit can show (its pixels, its widgets' properties, its stacking calls) is
// tested in that toolkit's own window test.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/help_text.h"
#include "app/main_window_definition.h"
#include "fake_toolkit.h"
#include "text/encoding.h"
#include "window_driver.h"

namespace quorrel::app {
namespace {

using enum ControlId;
using testing_support::Held;
using testing_support::makeWindowDriver;
using testing_support::Rect;
using testing_support::ShownMessageBox;
using testing_support::UserKey;
using testing_support::WindowDriver;

std::u16string utf16(std::string_view utf8) { return toUtf16(toGbkText(utf8)); }

class WindowTest : public testing::Test {
  protected:
    void SetUp() override { open(); }
    // A new window, started as the program starts it.
    void open() {
        window_.reset();
        window_ = makeWindowDriver(checks_);
        ASSERT_EQ(window_->start(), std::nullopt);
    }

    WindowDriver& window() { return *window_; }
    std::u16string text(ControlId id) { return window_->text(id); }
    void setText(ControlId id, std::u16string_view text) { window_->setText(id, text); }
    void type(ControlId id, std::u16string_view text) { window_->type(id, text); }
    void click(ControlId id) { window_->click(id); }
    void press(UserKey key, Held held = Held::Nothing) { window_->press(key, held); }
    bool isChecked(ControlId id) { return window_->isChecked(id); }
    std::optional<ControlId> focus() { return window_->focus(); }
    // A length of the window's 96-dpi definition at the window's dots per inch.
    int scaled(int pixels) { return static_cast<int>(std::lround(pixels * window_->dpi() / 96.0)); }

    FakeStartupChecks checks_;
    std::unique_ptr<WindowDriver> window_;
};

TEST_F(WindowTest, MatchesItsDefinitionAtStart) {
    EXPECT_EQ(window().caption(), u"Quorrel");
    const Rect frame = window().frame();
    EXPECT_EQ(frame.width, scaled(kWindowWidth));
    EXPECT_EQ(frame.height, scaled(kWindowHeight));
    // Centred in the screen's free area; where it is wider or taller than that, at the area's
    // edge, its caption within reach.
    const Rect area = window().availableArea();
    const auto placed = [](int start, int length, int size) {
        return start + std::max(0, (length - size) / 2);
    };
    EXPECT_EQ(frame.x, placed(area.x, area.width, frame.width));
    EXPECT_EQ(frame.y, placed(area.y, area.height, frame.height));
    EXPECT_GE(frame.x, area.x);
    EXPECT_GE(frame.y, area.y);
    EXPECT_TRUE(window().staysOnTop());

    for (const ControlDefinition& definition : mainWindowControls()) {
        SCOPED_TRACE(std::string(definition.name));
        const ControlId id = definition.id;
        EXPECT_EQ(window().parentOf(id), definition.parent);
        EXPECT_EQ(window().geometry(id),
                  (Rect{scaled(definition.x), scaled(definition.y), scaled(definition.width),
                        scaled(definition.height)}));
        EXPECT_TRUE(window().isVisible(id));
        EXPECT_TRUE(window().isEnabled(id));
        EXPECT_EQ(window().takesFocusByTab(id), definition.tabStop);
        EXPECT_EQ(text(id), utf16(definition.text));
        switch (definition.kind) {
            case ControlKind::RadioButton:
                EXPECT_FALSE(isChecked(id));
                break;
            case ControlKind::CheckBox:
                EXPECT_TRUE(isChecked(id));
                break;
            default:
                break;
        }
    }
    EXPECT_EQ(focus(), TraditionalToSimplifiedMode);
    EXPECT_EQ(text(OutputBox), u"") << "the focus alone converts nothing";
    EXPECT_EQ(window().handlers().currentZOrder(), 3);
}

TEST_F(WindowTest, EveryModeConvertsThroughAClick) {
    const struct {
        ControlId mode;
        std::u16string_view input;
        std::u16string_view output;
    } cases[] = {
        {TraditionalToSimplifiedMode, u"漢字 後來", u"汉字 后来"},
        {SimplifiedToTraditionalMode, u"汉字", u"漢字"},
        {TextToPinyinMode, u"中国", u"zhong guo "},
        {DigitsToOrdinaryMode, u"2021\r\n第1章", u"二零二一\r\n第一章"},
        {OrdinaryToDigitsMode, u"一百二十三", u"1百2十3"},
        {DigitsToFinancialMode, u"2021", u"贰零贰壹"},
        {FinancialToDigitsMode, u"壹佰贰拾叁", u"1佰2拾3"},
        // Characters code page 936 lacks pass through whole.
        {DigitsToOrdinaryMode, u"😀𠀀 12 é", u"😀𠀀 一二 é"},
        {DigitsToOrdinaryMode, u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        setText(InputBox, c.input);
        setText(OutputBox, u"previous output");
        click(c.mode);
        EXPECT_TRUE(isChecked(c.mode));
        EXPECT_EQ(text(OutputBox), c.output);
        EXPECT_EQ(text(InputBox), c.input);
    }
}

TEST_F(WindowTest, ConvertsOnClicksOnlyAndAgainOnTheSelectedMode) {
    setText(InputBox, u"1");
    click(DigitsToOrdinaryMode);
    EXPECT_EQ(text(OutputBox), u"一");
    type(InputBox, u"2");  // typing converts nothing
    EXPECT_EQ(text(InputBox), u"12");
    EXPECT_EQ(text(OutputBox), u"一");
    click(DigitsToOrdinaryMode);  // already selected: converts again
    EXPECT_EQ(text(OutputBox), u"一二");
    // Edits in the output box stay until the next conversion replaces them.
    type(OutputBox, u"x");
    EXPECT_EQ(text(OutputBox), u"一二x");
    click(DigitsToOrdinaryMode);
    EXPECT_EQ(text(OutputBox), u"一二");
    // Tabbing onto a mode converts nothing; Space on it does.
    setText(InputBox, u"3");
    window().setFocus(InputBox);
    press(UserKey::Tab);
    ASSERT_EQ(focus(), OrdinaryToDigitsMode);
    press(UserKey::Tab);
    ASSERT_EQ(focus(), DigitsToFinancialMode);
    EXPECT_EQ(text(OutputBox), u"一二");
    EXPECT_FALSE(isChecked(DigitsToFinancialMode));
    press(UserKey::Space);
    EXPECT_EQ(text(OutputBox), u"叁");
    EXPECT_TRUE(isChecked(DigitsToFinancialMode));
    EXPECT_FALSE(isChecked(DigitsToOrdinaryMode));
}

TEST_F(WindowTest, DeleteSpacesActsOnTheOutputBoxAsItIs) {
    setText(InputBox, u"中国");
    click(TextToPinyinMode);
    EXPECT_EQ(text(OutputBox), u"zhong guo ");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), u"zhongguo");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), u"zhongguo");
    setText(OutputBox, u"a b\u3000c € d");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), u"ab\u3000c€d");
    EXPECT_EQ(text(InputBox), u"中国");
    setText(OutputBox, u"");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), u"");
}

TEST_F(WindowTest, TabAndShiftTabFollowTheTabOrderRoundAndRound) {
    const auto order = tabOrder();
    for (std::size_t step = 1; step <= order.size(); ++step) {
        press(UserKey::Tab);
        EXPECT_EQ(focus(), order[step % order.size()]) << step;
    }
    for (std::size_t step = 1; step <= order.size(); ++step) {
        press(UserKey::Tab, Held::Shift);
        EXPECT_EQ(focus(), order[(order.size() - step) % order.size()]) << step;
    }
    window().setFocus(InputBox);
    press(UserKey::Tab);
    EXPECT_EQ(text(InputBox), u"") << "no tab character in an edit box";
    EXPECT_EQ(focus(), OrdinaryToDigitsMode);
    EXPECT_EQ(text(OutputBox), u"") << "moving the focus converts nothing";
    for (int mode = 1; mode <= kModeCount; ++mode) {
        EXPECT_FALSE(isChecked(radioButtonOf(static_cast<ConversionMode>(mode)))) << mode;
    }
}

TEST_F(WindowTest, ArrowKeysSelectAndRunTheNeighbouringMode) {
    setText(InputBox, u"漢字12");
    press(UserKey::Down);  // the focus starts on mode 1
    EXPECT_TRUE(isChecked(SimplifiedToTraditionalMode));
    EXPECT_EQ(focus(), SimplifiedToTraditionalMode);
    EXPECT_EQ(text(OutputBox), u"漢字12");
    setText(InputBox, u"汉字12");
    press(UserKey::Up);
    EXPECT_TRUE(isChecked(TraditionalToSimplifiedMode));
    EXPECT_FALSE(isChecked(SimplifiedToTraditionalMode));
    EXPECT_EQ(text(OutputBox), u"汉字12");
    // Round the end of the modes, both ways, with each key.
    const struct {
        UserKey key;
        ControlId selected;
    } steps[] = {
        {UserKey::Up, FinancialToDigitsMode},
        {UserKey::Right, TraditionalToSimplifiedMode},
        {UserKey::Left, FinancialToDigitsMode},
        {UserKey::Down, TraditionalToSimplifiedMode},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(&step - steps));
        const std::optional<ControlId> before = focus();
        press(step.key);
        EXPECT_TRUE(isChecked(step.selected));
        EXPECT_FALSE(isChecked(*before));
        EXPECT_EQ(focus(), step.selected);
    }
    // In an edit box the arrows move the caret.
    setText(OutputBox, u"kept");
    window().setFocus(InputBox);
    press(UserKey::Down);
    EXPECT_EQ(focus(), InputBox);
    EXPECT_EQ(text(OutputBox), u"kept");
}

TEST_F(WindowTest, EnterBreaksLinesInEditBoxesAndDoesNothingElsewhere) {
    type(InputBox, u"a");
    press(UserKey::Enter);
    type(InputBox, u"b");
    EXPECT_EQ(text(InputBox), u"a\r\nb");
    window().setFocus(OutputBox);
    press(UserKey::KeypadEnter);
    press(UserKey::Enter, Held::Shift);  // a line break too, not a soft line separator
    EXPECT_EQ(text(OutputBox), u"\r\n\r\n");
    EXPECT_EQ(window().toolkit().boxText(OutputBox), u"\r\n\r\n");  // as the handlers read it
    setText(OutputBox, u"a b");
    for (ControlId control :
         {DeleteSpacesButton, HelpButton, AlwaysOnTopCheckBox, TextToPinyinMode}) {
        SCOPED_TRACE(std::string(controlDefinition(control).name));
        window().setFocus(control);
        press(UserKey::Enter);
        press(UserKey::KeypadEnter);
        EXPECT_FALSE(window().messageBoxIsShowing());
        EXPECT_EQ(text(OutputBox), u"a b");
        EXPECT_FALSE(isChecked(TextToPinyinMode));
    }
    EXPECT_TRUE(isChecked(AlwaysOnTopCheckBox));
}

TEST_F(WindowTest, EscapeClosesTheWindowFromAnyControl) {
    for (ControlId from : {OutputBox, HelpButton, FinancialToDigitsMode}) {
        SCOPED_TRACE(std::string(controlDefinition(from).name));
        open();
        window().setFocus(from);
        press(UserKey::Escape);
        EXPECT_FALSE(window().isShown());
        EXPECT_FALSE(window().toolkit().windowIsOpen());
    }
}

TEST_F(WindowTest, AlwaysOnTopAgreesWithItsTick) {
    const Rect before = window().frame();
    for (int clicks = 1; clicks <= 3; ++clicks) {
        SCOPED_TRACE(clicks);
        click(AlwaysOnTopCheckBox);
        const bool onTop = clicks % 2 == 0;
        EXPECT_EQ(isChecked(AlwaysOnTopCheckBox), onTop);
        EXPECT_EQ(window().handlers().currentZOrder(), onTop ? 3 : 4);
        EXPECT_EQ(window().staysOnTop(), onTop);
        EXPECT_EQ(window().frame(), before);
        EXPECT_TRUE(window().isShown());
    }
}

TEST_F(WindowTest, HelpBoxIsModalWithTheUsageTextAndOneButton) {
    setText(InputBox, u"1");
    window().setFocus(HelpButton);
    bool inspected = false;
    window().whenMessageBoxShows([&](ShownMessageBox& box) {
        inspected = true;
        EXPECT_EQ(box.caption(), u"使用说明");
        EXPECT_EQ(box.text(), toUtf16(helpText()));
        EXPECT_EQ(box.buttonCount(), 1);
        EXPECT_TRUE(box.isOwnedByTheWindow());
        EXPECT_FALSE(window().takesInput()) << "the main window takes no input meanwhile";
        // Keys for the box are the box's: Esc closes it, not the main window.
        box.pressEscape();
    });
    click(HelpButton);
    EXPECT_TRUE(inspected);
    EXPECT_FALSE(window().messageBoxIsShowing());
    EXPECT_TRUE(window().takesInput());
    EXPECT_TRUE(window().toolkit().windowIsOpen());
    EXPECT_EQ(focus(), HelpButton) << "the focus comes back where it was";
    EXPECT_FALSE(isChecked(DigitsToOrdinaryMode));
    EXPECT_EQ(text(OutputBox), u"");
}

TEST_F(WindowTest, EitherBoxUndoesItsLastEditOnlyAndUndoingAgainRedoesIt) {
    for (ControlId box : {InputBox, OutputBox}) {
        SCOPED_TRACE(std::string(controlDefinition(box).name));
        // Typing at one place is one edit.
        setText(box, u"x");
        type(box, u"ab");
        press(UserKey::Z, Held::Ctrl);
        EXPECT_EQ(text(box), u"x");
        press(UserKey::Z, Held::Ctrl);
        EXPECT_EQ(text(box), u"xab");
        // Of two pastes only the last can be undone; undoing again brings it back.
        window().pasteOver(box, u"one\r\n");
        window().pasteOver(box, u"two");
        EXPECT_EQ(text(box), u"two");
        press(UserKey::Z, Held::Ctrl);
        EXPECT_EQ(text(box), u"one\r\n");
        press(UserKey::Z, Held::Ctrl);
        EXPECT_EQ(text(box), u"two");
        // A text the program writes, a conversion's result, cannot be undone.
        setText(box, u"written");
        press(UserKey::Z, Held::Ctrl);
        EXPECT_EQ(text(box), u"written");
    }
    EXPECT_EQ(text(InputBox), u"written") << "each box keeps its own edit";
}

TEST_F(WindowTest, PastingALargeTextAgainAndAgainKeepsMemoryBounded) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory aside (its quarantine, some 256 MB)";
#endif
    // Chinese prose in lines of 40 characters.
    const std::u16string_view line =
        u"春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。春眠不觉晓，处处闻啼鸟。一二三四\r\n";
    std::u16string large;
    while (large.size() < window().largeTextLength()) {
        large += line;
    }
    const std::size_t textBytes = large.size() * sizeof(char16_t);
    std::size_t afterTwo = 0;
    for (int paste = 1; paste <= 30; ++paste) {
        large[0] = paste % 2 == 0 ? u'秋' : u'春';  // each paste a text of its own
        window().pasteOver(InputBox, large);
        if (paste == 2) {
            ASSERT_EQ(text(InputBox), large);
            afterTwo = window().memoryInUse();
        }
    }
    EXPECT_EQ(text(InputBox), large);
    // Each paste keeps what it replaced for one undo and no more. Memory still rises and falls
    // by a few times the text, as Qt compacts its buffer of text only now and then; a history
    // without bound grew by some 2.5 times the text with every paste.
    const std::size_t afterThirty = window().memoryInUse();
    EXPECT_LE(afterThirty, afterTwo + 8 * textBytes)
        << "after two pastes " << afterTwo / 1'000'000 << " MB, after thirty "
        << afterThirty / 1'000'000 << " MB";
}

TEST_F(WindowTest, ABoxWithoutAnOwnerStaysAboveEveryWindow) {
    // As a copy that refuses to run shows it: its window hidden, the box alone, while the first
    // copy's window stays on top.
    bool inspected = false;
    window().whenMessageBoxShows([&](ShownMessageBox& box) {
        inspected = true;
        EXPECT_EQ(box.caption(), u"禁止重复运行");
        EXPECT_FALSE(box.isOwnedByTheWindow());
        EXPECT_TRUE(box.staysOnTop());
        box.pressOk();
    });
    window().toolkit().showMessageBox(u"您已经运行了一个相同的程序!", u"禁止重复运行", 0x2030,
                                      Owner::None);
    EXPECT_TRUE(inspected);
    EXPECT_FALSE(window().messageBoxIsShowing());
}

// A window made but not started, for the created event's failures.
class UnstartedWindowTest : public testing::Test {};

TEST_F(UnstartedWindowTest, AFailedCheckShowsItsBoxBeforeTheWindowAndGivesTheExitCode) {
    const struct {
        bool anotherCopyRuns;
        bool intact;
        std::u16string caption;
        int exitCode;
    } cases[] = {
        {true, true, u"禁止重复运行", 0},
        {false, false, u"程序文件校验失败", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitCode);
        FakeStartupChecks checks;
        checks.anotherCopyRuns = c.anotherCopyRuns;
        checks.intact = c.intact;
        const std::unique_ptr<WindowDriver> window = makeWindowDriver(checks);
        bool shown = false;
        window->whenMessageBoxShows([&](ShownMessageBox& box) {
            shown = true;
            EXPECT_EQ(box.caption(), c.caption);
            EXPECT_FALSE(box.isOwnedByTheWindow()) << "the window is not shown yet";
            EXPECT_TRUE(box.staysOnTop());
            EXPECT_FALSE(window->isShown());
            box.pressOk();
        });
        EXPECT_EQ(window->start(), c.exitCode);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(window->isShown());
        EXPECT_EQ(checks.claimedTitle, "Quorrel");
    }
}

// A pinyin conversion long enough to be interrupted. Short lines: Wine's edit box takes time
// that grows with the square of a wrapped line's length.
class LongPinyinTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (int line = 0; line < 25; ++line) {
            input_ += std::u16string(40, u'中') + u"\r\n";
        }
        input_ += u"1";
        setText(InputBox, input_);
        window().handlers().setEventPumpInterval(std::chrono::microseconds(0));
    }
    void TearDown() override {
        EXPECT_TRUE(ranDuringConversion_) << "the conversion ended before the action";
        WindowTest::TearDown();
    }
    static std::u16string converted(ConversionMode mode, std::u16string_view input) {
        return toUtf16(convertText(mode, toGbkText(input)));
    }
    // Runs during the conversion that the next click starts, from its event pump's first round.
    void duringConversion(std::function<void()> action) {
        window().whenEventsAreProcessed([this, action] {
            ranDuringConversion_ = true;
            action();
        });
    }

    std::u16string input_;
    bool ranDuringConversion_ = false;
};

TEST_F(LongPinyinTest, AnotherModeConvertsAtOnceAndIsOverwrittenLater) {
    std::u16string meanwhile;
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
    std::u16string nested;
    duringConversion([&] {
        setText(InputBox, u"行长");
        click(TextToPinyinMode);
        nested = text(OutputBox);
    });
    click(TextToPinyinMode);
    EXPECT_EQ(nested, u"xing chang ");
    EXPECT_EQ(text(OutputBox), converted(ConversionMode::TextToPinyin, input_));
}

TEST_F(LongPinyinTest, ClicksMadeMeanwhileNestOnlyToTheBound) {
    const std::u16string input(2000, u'国');
    setText(InputBox, input);
    // A click on mode 3 at every round of event processing, twelve in all, as a held key
    // would give; each click is made while the ones before it still convert.
    int clicks = 0;
    int depth = 0;
    int deepest = 0;
    std::function<void()> clickAgain = [&] {
        if (++clicks < 12) {
            window().whenEventsAreProcessed(clickAgain);
        }
        ++depth;
        deepest = std::max(deepest, depth);
        click(TextToPinyinMode);
        --depth;
    };
    duringConversion(clickAgain);
    click(TextToPinyinMode);
    EXPECT_EQ(clicks, 12);
    // Clicks from inside the fourth conversion converted nothing, so none went deeper.
    EXPECT_EQ(deepest, MainWindowHandlers::kDeepestNesting);
    EXPECT_EQ(text(OutputBox), converted(ConversionMode::TextToPinyin, input));
}

TEST_F(LongPinyinTest, TheHelpBoxSuspendsTheConversion) {
    setText(OutputBox, u"before");
    bool boxWasOpen = false;
    duringConversion([&] {
        window().whenMessageBoxShows([&](ShownMessageBox& box) {
            boxWasOpen = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_EQ(text(OutputBox), u"before") << "the conversion went on under the box";
            box.pressOk();
        });
        click(HelpButton);
    });
    click(TextToPinyinMode);
    EXPECT_TRUE(boxWasOpen);
    EXPECT_EQ(text(OutputBox), converted(ConversionMode::TextToPinyin, input_));
}

TEST_F(LongPinyinTest, EscapeDuringTheConversionClosesTheWindow) {
    setText(OutputBox, u"before");
    duringConversion([&] { press(UserKey::Escape); });
    click(TextToPinyinMode);
    EXPECT_FALSE(window().isShown());
    EXPECT_FALSE(window().toolkit().windowIsOpen());
}

}  // namespace
}  // namespace quorrel::app
