// The window as a user meets it: live Qt widgets, offscreen, driven by real clicks and keys.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "app/help_text.h"
#include "app/main_window_definition.h"
#include "app/qt/assembled_window.h"
#include "app/qt/painted_label.h"
#include "app/qt/qt_text.h"
#include "app/qt/window_placement.h"
#include "app/qt/xp_look_style.h"
#include "fake_toolkit.h"
#include "reference/line_breaks.h"
#include "text/encoding.h"

namespace quorrel::app {
namespace {

using enum ControlId;

const QColor kSchemeOne(123, 158, 189);

// Calls inspect with the modal message box once it is showing (from inside its event loop).
void whenMessageBoxShows(std::function<void(QMessageBox&)> inspect) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            inspect(*box);
        }
    });
    poll->start(5);
}

// Whether some pixel has colour, give or take the blending of an antialiased edge.
bool hasPixelOf(const QImage& image, const QColor& colour, int tolerance = 6) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= tolerance &&
                std::abs(pixel.green() - colour.green()) <= tolerance &&
                std::abs(pixel.blue() - colour.blue()) <= tolerance) {
                return true;
            }
        }
    }
    return false;
}

// Whether some pixel of the rectangle has colour, as hasPixelOf.
bool hasPixelOfIn(const QImage& image, const QRect& rect, const QColor& colour, int tolerance = 6) {
    return hasPixelOf(image.copy(rect), colour, tolerance);
}

// Whether the image holds a dotted line: a row or column of at least 12 pixels that alternate
// between dark and light, as Windows' focus rectangle does and glyphs do not.
bool hasDottedLine(const QImage& image) {
    const auto shade = [&](int x, int y) {
        const int lightness = image.pixelColor(x, y).lightness();
        return lightness < 90 ? 1 : lightness > 170 ? 2 : 0;
    };
    for (const bool rows : {true, false}) {
        const int lines = rows ? image.height() : image.width();
        const int length = rows ? image.width() : image.height();
        for (int line = 0; line < lines; ++line) {
            int alternating = 0;
            int previous = 0;
            for (int i = 0; i < length; ++i) {
                const int current = rows ? shade(i, line) : shade(line, i);
                alternating =
                    current != 0 && previous != 0 && current != previous ? alternating + 1 : 0;
                if (alternating >= 12) {
                    return true;
                }
                previous = current;
            }
        }
    }
    return false;
}

class WindowTest : public testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<AssembledWindow>(checks_);
        ASSERT_EQ(window_->handlers.onMainWindowCreated(), std::nullopt);
        widget(TraditionalToSimplifiedMode)->setFocus();
        showCentred(window_->widget);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_->widget));
    }
    void TearDown() override {
        window_->widget.close();
        window_.reset();
    }

    QWidget* widget(ControlId id) { return window_->widget.control(id); }
    QAbstractButton* button(ControlId id) { return window_->widget.button(id); }
    EditBox* box(ControlId id) { return window_->widget.editBox(id); }
    QString text(ControlId id) { return box(id)->toPlainText(); }
    void setText(ControlId id, const char* utf8) { box(id)->setPlainText(QString::fromUtf8(utf8)); }
    // Types at the end of a box, as a user who clicked there would.
    void type(ControlId id, const char* keys) {
        box(id)->moveCursor(QTextCursor::End);
        QTest::keyClicks(box(id), keys);
    }
    void click(ControlId id) { QTest::mouseClick(button(id), Qt::LeftButton); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    std::optional<ControlId> focus() { return window_->widget.idOf(QApplication::focusWidget()); }

    FakeStartupChecks checks_;
    std::unique_ptr<AssembledWindow> window_;
};

TEST_F(WindowTest, MatchesItsDefinitionAtStart) {
    QWidget& window = window_->widget;
    EXPECT_EQ(window.windowTitle(), "Quorrel");
    EXPECT_EQ(window.frameGeometry().size(), QSize(kWindowWidth, kWindowHeight));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window.frameGeometry().topLeft(),
              QPoint((screen.width() - kWindowWidth) / 2, (screen.height() - kWindowHeight) / 2));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));

    for (const ControlDefinition& definition : mainWindowControls()) {
        SCOPED_TRACE(std::string(definition.name));
        auto* control = window.findChild<QWidget*>(qText(definition.name));
        ASSERT_NE(control, nullptr);
        const QString parent = definition.parent ? qText(controlDefinition(*definition.parent).name)
                                                 : window.objectName();
        EXPECT_EQ(control->parentWidget()->objectName(), parent);
        EXPECT_EQ(control->geometry(),
                  QRect(definition.x, definition.y, definition.width, definition.height));
        EXPECT_TRUE(control->isVisible());
        EXPECT_TRUE(control->isEnabled());
        // Qt takes Tab focus from the unchecked radio buttons of a group for its own Tab
        // handling, which the window's rules replace; any focus policy marks a tab stop here,
        // and the Tab test proves the order.
        EXPECT_EQ(control->focusPolicy() != Qt::NoFocus, definition.tabStop);
        const QString text = qText(definition.text);
        switch (definition.kind) {
            case ControlKind::Label:
                ASSERT_NE(dynamic_cast<PaintedLabel*>(control), nullptr);
                EXPECT_EQ(static_cast<PaintedLabel*>(control)->text(), text);
                break;
            case ControlKind::EditBox: {
                auto* edit = qobject_cast<QPlainTextEdit*>(control);
                ASSERT_NE(edit, nullptr);
                EXPECT_TRUE(edit->toPlainText().isEmpty());
                EXPECT_FALSE(edit->isReadOnly());
                EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
                EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
                EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
                EXPECT_EQ(edit->textCursor().position(), 0);
                break;
            }
            case ControlKind::GroupBox:
                ASSERT_NE(qobject_cast<QGroupBox*>(control), nullptr);
                EXPECT_EQ(static_cast<QGroupBox*>(control)->title(), text);
                break;
            case ControlKind::RadioButton:
                ASSERT_NE(qobject_cast<QRadioButton*>(control), nullptr);
                EXPECT_EQ(static_cast<QAbstractButton*>(control)->text(), text);
                EXPECT_FALSE(static_cast<QAbstractButton*>(control)->isChecked());
                break;
            case ControlKind::CheckBox:
                ASSERT_NE(qobject_cast<QCheckBox*>(control), nullptr);
                EXPECT_EQ(static_cast<QAbstractButton*>(control)->text(), text);
                EXPECT_TRUE(static_cast<QAbstractButton*>(control)->isChecked());
                break;
            case ControlKind::PushButton:
                ASSERT_NE(qobject_cast<QPushButton*>(control), nullptr);
                EXPECT_EQ(static_cast<QAbstractButton*>(control)->text(), text);
                EXPECT_FALSE(static_cast<QPushButton*>(control)->isDefault());
                break;
        }
    }
    EXPECT_EQ(focus(), TraditionalToSimplifiedMode);
    EXPECT_EQ(window_->handlers.currentZOrder(), 3);
}

TEST_F(WindowTest, EveryModeConvertsThroughAClick) {
    const struct {
        ControlId mode;
        const char* input;
        const char* output;
    } cases[] = {
        {TraditionalToSimplifiedMode, "漢字 後來", "汉字 后来"},
        {SimplifiedToTraditionalMode, "汉字", "漢字"},
        {TextToPinyinMode, "中国", "zhong guo "},
        {DigitsToOrdinaryMode, "2021\n第1章", "二零二一\n第一章"},
        {OrdinaryToDigitsMode, "一百二十三", "1百2十3"},
        {DigitsToFinancialMode, "2021", "贰零贰壹"},
        {FinancialToDigitsMode, "壹佰贰拾叁", "1佰2拾3"},
        {DigitsToOrdinaryMode, "😀𠀀 12 é", "😀𠀀 一二 é"},
        {DigitsToOrdinaryMode, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        setText(InputBox, c.input);
        setText(OutputBox, "previous output");
        click(c.mode);
        EXPECT_TRUE(button(c.mode)->isChecked());
        EXPECT_EQ(text(OutputBox), QString::fromUtf8(c.output));
        EXPECT_EQ(text(InputBox), QString::fromUtf8(c.input));
    }
}

TEST_F(WindowTest, ConvertsOnClicksOnlyAndAgainOnTheSelectedMode) {
    setText(InputBox, "1");
    click(DigitsToOrdinaryMode);
    EXPECT_EQ(text(OutputBox), "一");
    type(InputBox, "2");  // typing converts nothing
    EXPECT_EQ(text(OutputBox), "一");
    click(DigitsToOrdinaryMode);  // already selected: converts again
    EXPECT_EQ(text(OutputBox), "一二");
    // Edits in the output box stay until the next conversion replaces them.
    type(OutputBox, "x");
    EXPECT_EQ(text(OutputBox), "一二x");
    click(DigitsToOrdinaryMode);
    EXPECT_EQ(text(OutputBox), "一二");
    // Tabbing onto a mode converts nothing; Space on it does.
    setText(InputBox, "3");
    box(InputBox)->setFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), OrdinaryToDigitsMode);
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), DigitsToFinancialMode);
    EXPECT_EQ(text(OutputBox), "一二");
    EXPECT_FALSE(button(DigitsToFinancialMode)->isChecked());
    key(Qt::Key_Space);
    EXPECT_EQ(text(OutputBox), "叁");
}

TEST_F(WindowTest, DeleteSpacesActsOnTheOutputBoxAsItIs) {
    setText(InputBox, "中国");
    click(TextToPinyinMode);
    EXPECT_EQ(text(OutputBox), "zhong guo ");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), "zhongguo");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), "zhongguo");
    setText(OutputBox, "a b\u3000c € d");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), QString::fromUtf8("ab\u3000c€d"));
    EXPECT_EQ(text(InputBox), "中国");
    setText(OutputBox, "");
    click(DeleteSpacesButton);
    EXPECT_EQ(text(OutputBox), "");
}

TEST_F(WindowTest, TabAndShiftTabFollowTheTabOrderRoundAndRound) {
    const auto order = tabOrder();
    for (std::size_t step = 1; step <= order.size(); ++step) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focus(), order[step % order.size()]) << step;
    }
    for (std::size_t step = 1; step <= order.size(); ++step) {
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focus(), order[(order.size() - step) % order.size()]) << step;
    }
    box(InputBox)->setFocus();
    key(Qt::Key_Tab);
    EXPECT_EQ(text(InputBox), "") << "no tab character in an edit box";
    EXPECT_EQ(focus(), OrdinaryToDigitsMode);
}

TEST_F(WindowTest, ArrowKeysSelectAndRunTheNeighbouringMode) {
    setText(InputBox, "漢字12");
    key(Qt::Key_Down);  // focus starts on mode 1
    EXPECT_TRUE(button(SimplifiedToTraditionalMode)->isChecked());
    EXPECT_EQ(focus(), SimplifiedToTraditionalMode);
    EXPECT_EQ(text(OutputBox), "漢字12");
    setText(InputBox, "汉字12");
    key(Qt::Key_Up);
    EXPECT_TRUE(button(TraditionalToSimplifiedMode)->isChecked());
    EXPECT_FALSE(button(SimplifiedToTraditionalMode)->isChecked());
    EXPECT_EQ(text(OutputBox), "汉字12");
    key(Qt::Key_Up);
    EXPECT_TRUE(button(FinancialToDigitsMode)->isChecked());
    EXPECT_EQ(focus(), FinancialToDigitsMode);
    key(Qt::Key_Right);
    EXPECT_EQ(focus(), TraditionalToSimplifiedMode);
}

TEST_F(WindowTest, EnterBreaksLinesInEditBoxesAndDoesNothingElsewhere) {
    box(InputBox)->setFocus();
    QTest::keyClicks(box(InputBox), "a");
    key(Qt::Key_Return);
    QTest::keyClicks(box(InputBox), "b");
    EXPECT_EQ(text(InputBox), "a\nb");
    box(OutputBox)->setFocus();
    key(Qt::Key_Enter);
    key(Qt::Key_Return, Qt::ShiftModifier);  // a line break too, not a soft line separator
    EXPECT_EQ(text(OutputBox), "\n\n");
    EXPECT_EQ(window_->toolkit.boxText(OutputBox), u"\r\n\r\n");  // CR LF, as the handlers read
    setText(OutputBox, "a b");
    for (ControlId control :
         {DeleteSpacesButton, HelpButton, AlwaysOnTopCheckBox, TextToPinyinMode}) {
        widget(control)->setFocus();
        key(Qt::Key_Return);
        key(Qt::Key_Enter);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(text(OutputBox), "a b");
        EXPECT_FALSE(button(TextToPinyinMode)->isChecked());
    }
    EXPECT_TRUE(button(AlwaysOnTopCheckBox)->isChecked());
}

TEST_F(WindowTest, EscapeClosesTheWindowFromAnyControl) {
    box(OutputBox)->setFocus();
    key(Qt::Key_Escape);
    EXPECT_FALSE(window_->widget.isVisible());
    EXPECT_FALSE(window_->toolkit.windowIsOpen());
}

TEST_F(WindowTest, AlwaysOnTopAgreesWithItsTick) {
    for (int clicks = 1; clicks <= 3; ++clicks) {
        click(AlwaysOnTopCheckBox);
        const bool onTop = clicks % 2 == 0;
        EXPECT_EQ(button(AlwaysOnTopCheckBox)->isChecked(), onTop) << clicks;
        EXPECT_EQ(window_->handlers.currentZOrder(), onTop ? 3 : 4) << clicks;
        EXPECT_EQ(window_->widget.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint),
                  onTop);
        EXPECT_TRUE(window_->widget.isVisible());
    }
}

TEST_F(WindowTest, HelpBoxIsModalWithTheUsageTextAndOneButton) {
    setText(InputBox, "1");
    bool inspected = false;
    whenMessageBoxShows([&](QMessageBox& box) {
        inspected = true;
        EXPECT_EQ(box.windowTitle(), "使用说明");
        const std::u16string help = toUtf16(reference::toLfLineBreaks(helpText()));
        EXPECT_EQ(box.text(), QString::fromStdU16String(help));
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.parentWidget(), &window_->widget);
        EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
        // The main window takes no input meanwhile: a click that goes through the window
        // system, as a user's would, is turned away.
        const QPoint radio = button(DigitsToOrdinaryMode)->mapTo(&window_->widget, QPoint(20, 12));
        QTest::mouseClick(window_->widget.windowHandle(), Qt::LeftButton, {}, radio);
        EXPECT_FALSE(button(DigitsToOrdinaryMode)->isChecked());
        EXPECT_EQ(text(OutputBox), "");
        // Its OK button is a control created later: it has the XP look too.
        EXPECT_TRUE(hasPixelOf(box.buttons().front()->grab().toImage(), kSchemeOne));
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    click(HelpButton);
    EXPECT_TRUE(inspected);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowTest, DrawsControlFramesInTheSchemeColourAndLabelsPlain) {
    for (ControlId control :
         {DeleteSpacesButton, AlwaysOnTopCheckBox, TextToPinyinMode, OptionsGroup, InputBox}) {
        EXPECT_TRUE(hasPixelOf(widget(control)->grab().toImage(), kSchemeOne))
            << controlDefinition(control).name;
    }
    const QImage label = widget(InputLabel)->grab().toImage();
    EXPECT_FALSE(hasPixelOf(label, kSchemeOne));
    EXPECT_EQ(label.pixelColor(label.width() - 1, 0),
              window_->widget.palette().color(QPalette::Button));
    EXPECT_TRUE(hasPixelOf(label, Qt::black, 60)) << "dark text";
    window_->toolkit.setXpLook(std::nullopt);
    EXPECT_FALSE(hasPixelOf(widget(DeleteSpacesButton)->grab().toImage(), kSchemeOne));
}

TEST_F(WindowTest, RefusesANulCharacterWithAMessage) {
    box(InputBox)->setPlainText(
        QString::fromUtf16(u"1\u0000"
                           "2",
                           3));
    setText(OutputBox, "kept");
    bool shown = false;
    whenMessageBoxShows([&](QMessageBox& box) {
        shown = true;
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        box.accept();
    });
    click(DigitsToOrdinaryMode);
    EXPECT_TRUE(shown);
    EXPECT_EQ(text(OutputBox), "kept");
}

TEST_F(WindowTest, CtrlVWithAnEmptyClipboardLeavesEitherBoxAsItWas) {
    for (ControlId id : {InputBox, OutputBox}) {
        SCOPED_TRACE(controlDefinition(id).name);
        setText(id, "kept");
        box(id)->setFocus();
        // What an X11 clipboard offers once its owner has quit: data without any format.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text(id), "kept");
        EXPECT_TRUE(window_->toolkit.windowIsOpen());
    }
}

TEST_F(WindowTest, MessageBoxesSpeakChineseWithoutButtonIcons) {
    const struct {
        const char* what;
        std::function<void()> show;
        QMessageBox::Icon icon;
        bool onTop;
    } boxes[] = {
        {"help", [&] { click(HelpButton); }, QMessageBox::NoIcon, false},
        // Shown by a copy that refuses to run: its window is hidden, the box stands alone.
        {"refusal",
         [&] {
             window_->toolkit.showMessageBox(u"您已经运行了一个相同的程序!", u"禁止重复运行",
                                             0x2030, Owner::None);
         },
         QMessageBox::Warning, true},
    };
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.what);
        bool inspected = false;
        whenMessageBoxShows([&](QMessageBox& box) {
            inspected = true;
            EXPECT_EQ(box.icon(), c.icon);
            ASSERT_EQ(box.buttons().size(), 1);
            EXPECT_EQ(box.buttons().front()->text(), "确定");
            EXPECT_TRUE(box.buttons().front()->icon().isNull());
            // Above every window, the first copy's always-on-top one included, when it has no
            // owner; an owned box stays above its owner anyway.
            EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop);
            // Without an icon the text starts at the box's margin, as a box's text does.
            const auto* label = box.findChild<QWidget*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            const int left = box.layout()->contentsMargins().left();
            if (c.icon == QMessageBox::NoIcon) {
                EXPECT_EQ(label->mapTo(&box, QPoint()).x(), left);
            } else {
                EXPECT_GT(label->mapTo(&box, QPoint()).x(), left + 24) << "after the icon";
            }
            box.accept();
        });
        c.show();
        EXPECT_TRUE(inspected);
    }
}

TEST_F(WindowTest, EditBoxMenusSpeakChinese) {
    const std::unique_ptr<QMenu> menu(box(InputBox)->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().section(u'\t', 0, 0);  // without the shortcut
        }
    }
    EXPECT_EQ(texts, QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)",
                                  "删除", "全选"}));
}

TEST_F(WindowTest, GroupBoxTitleSitsInTheBrokenTopLine) {
    auto* group = static_cast<QGroupBox*>(widget(OptionsGroup));
    const QImage image = group->grab().toImage();
    const int textHeight = group->fontMetrics().height();
    const int topLine = textHeight / 2;
    const int titleLeft = 8;
    const int titleRight = titleLeft + group->fontMetrics().horizontalAdvance(group->title()) + 4;
    const int width = image.width();
    // The top line runs half a text height down, left and right of the title, not behind it.
    EXPECT_TRUE(hasPixelOfIn(image, QRect(3, topLine, 4, 1), kSchemeOne));
    EXPECT_TRUE(
        hasPixelOfIn(image, QRect(titleRight + 1, topLine, width - titleRight - 5, 1), kSchemeOne));
    EXPECT_FALSE(hasPixelOfIn(image, QRect(titleLeft + 1, topLine, titleRight - titleLeft - 2, 1),
                              kSchemeOne));
    // Nothing of the frame above its top line; the title's text straddles it, clear of the
    // left border.
    EXPECT_FALSE(hasPixelOfIn(image, QRect(0, 0, width, topLine), kSchemeOne));
    EXPECT_TRUE(
        hasPixelOfIn(image, QRect(titleLeft, 0, titleRight - titleLeft, topLine), Qt::black, 80));
    EXPECT_FALSE(hasPixelOfIn(image, QRect(0, 0, titleLeft, textHeight), Qt::black, 80));
}

TEST_F(WindowTest, KeyboardFocusShowsTheDottedRectangle) {
    const ControlId controls[] = {SimplifiedToTraditionalMode, AlwaysOnTopCheckBox,
                                  DeleteSpacesButton, HelpButton};
    // The program put the focus on mode 1: no cue yet, as on Windows.
    EXPECT_FALSE(hasDottedLine(widget(TraditionalToSimplifiedMode)->grab().toImage()));
    std::map<ControlId, QImage> unfocused;
    for (ControlId control : controls) {
        unfocused[control] = widget(control)->grab().toImage();
        EXPECT_FALSE(hasDottedLine(unfocused[control])) << controlDefinition(control).name;
    }
    for (ControlId control : controls) {
        SCOPED_TRACE(controlDefinition(control).name);
        while (focus() != control) {
            key(Qt::Key_Tab);
        }
        const QImage focused = widget(control)->grab().toImage();
        EXPECT_TRUE(hasDottedLine(focused));
        EXPECT_NE(focused, unfocused[control]);
    }
}

// A style that puts icons on dialog buttons, as Qt's generic theme under X11 does.
class IconsOnDialogButtons : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
                   ? 1
                   : QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST(Looks, DialogButtonsCarryNoIconWhateverTheTheme) {
    std::unique_ptr<QProxyStyle> looks[] = {std::make_unique<PlainLookStyle>(),
                                            std::make_unique<XpLookStyle>(kSchemeOne)};
    for (const auto& look : looks) {
        look->setBaseStyle(new IconsOnDialogButtons);
        QDialogButtonBox buttons;
        buttons.setStyle(look.get());
        EXPECT_TRUE(buttons.addButton(QDialogButtonBox::Ok)->icon().isNull());
        QDialogButtonBox iconful;
        iconful.setStyle(look->baseStyle());
        EXPECT_FALSE(iconful.addButton(QDialogButtonBox::Ok)->icon().isNull())
            << "the theme would give one";
    }
}

// A pinyin conversion long enough to be interrupted.
class LongPinyinTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        input_ = QString(100000, QChar(u'中')) + "1";
        box(InputBox)->setPlainText(input_);
        window_->handlers.setEventPumpInterval(std::chrono::microseconds(0));
    }
    QString pinyin(const QString& input) {
        GbkText text = reference::toCrLfLineBreaks(toGbkText(input.toStdU16String()));
        return QString::fromStdU16String(toUtf16(convertText(ConversionMode::TextToPinyin, text)));
    }
    // Runs during the conversion that the next click starts.
    void duringConversion(std::function<void()> action) { QTimer::singleShot(0, action); }

    QString input_;
};

TEST_F(LongPinyinTest, AnotherModeConvertsAtOnceAndIsOverwrittenLater) {
    QString meanwhile;
    duringConversion([&] {
        click(DigitsToOrdinaryMode);
        meanwhile = text(OutputBox);
    });
    click(TextToPinyinMode);
    EXPECT_EQ(meanwhile, QString(100000, QChar(u'中')) + "一");
    EXPECT_EQ(text(OutputBox), pinyin(input_));
    EXPECT_TRUE(button(DigitsToOrdinaryMode)->isChecked());
}

TEST_F(LongPinyinTest, ASecondPinyinClickRunsNestedAndTheFirstWritesLast) {
    QString nested;
    duringConversion([&] {
        setText(InputBox, "行长");
        click(TextToPinyinMode);
        nested = text(OutputBox);
    });
    click(TextToPinyinMode);
    EXPECT_EQ(nested, "xing chang ");
    EXPECT_EQ(text(OutputBox), pinyin(input_));
}

TEST_F(LongPinyinTest, ClicksMadeMeanwhileNestOnlyToTheBound) {
    box(InputBox)->setPlainText(QString(2000, QChar(u'国')));
    // A click on mode 3 at every round of event processing, twelve in all, as a held key
    // would give; each click is made while the ones before it still convert.
    int clicks = 0;
    int depth = 0;
    int deepest = 0;
    std::function<void()> clickAgain = [&] {
        if (++clicks < 12) {
            QTimer::singleShot(0, clickAgain);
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
    EXPECT_EQ(text(OutputBox), pinyin(QString(2000, QChar(u'国'))));
}

TEST_F(LongPinyinTest, TheHelpBoxSuspendsTheConversion) {
    setText(OutputBox, "before");
    bool boxWasOpen = false;
    duringConversion([&] {
        whenMessageBoxShows([&](QMessageBox& box) {
            QTest::qWait(50);
            boxWasOpen = true;
            EXPECT_EQ(text(OutputBox), "before") << "the conversion went on under the box";
            box.accept();
        });
        click(HelpButton);
    });
    click(TextToPinyinMode);
    EXPECT_TRUE(boxWasOpen);
    EXPECT_EQ(text(OutputBox), pinyin(input_));
}

TEST_F(LongPinyinTest, ClosingTheWindowDropsTheResult) {
    setText(OutputBox, "before");
    duringConversion([&] { key(Qt::Key_Escape); });
    click(TextToPinyinMode);
    EXPECT_FALSE(window_->widget.isVisible());
    EXPECT_EQ(text(OutputBox), "before");
}

}  // namespace
}  // namespace quorrel::app

namespace quorrel::app {
namespace {

TEST(WindowProcess, ClosingDuringAConversionDropsTheResultAndExitsZero) {
    FILE* driver = popen("'" QUORREL_WINDOW_DRIVER_PATH "' 2>/dev/null", "r");
    ASSERT_NE(driver, nullptr);
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, driver) != nullptr;
    const int status = pclose(driver);
    EXPECT_TRUE(read);
    EXPECT_STREQ(line, "dropped\n");
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace quorrel::app
