// What only the Qt window shows: its widgets' kinds and properties, its pixels, its message
// boxes' words and its focus cues, offscreen. The window's behaviour is tested once for every
// toolkit, in window_behaviour_test.cpp.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <QAbstractButton>
#include <QAccessible>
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
#include <vector>

#include "app/main_window_definition.h"
#include "app/qt/painted_label.h"
#include "app/qt/qt_text.h"
#include "app/qt/xp_look_style.h"
#include "fake_toolkit.h"
#include "qt_window_driver.h"

namespace quorrel::app {
namespace {

using enum ControlId;

// The colour that XpLookStyle is built with further down; the pixel tests look for it, give or
// take a few levels, to tell whether a frame was drawn in the XP look.
const QColor kSchemeOne(123, 158, 189);

// Calls inspect with the modal message box once it is showing (from inside its event loop).
void whenMessageBoxShows(std::function<void(QMessageBox&)> inspect) {
    // A running QMessageBox blocks the caller in its own event loop, so a timer started beforehand
    // is the way to reach the box: it fires every 5 ms inside that loop until a modal box turns
    // up.
    auto* poll = new QTimer;
    // The lambda holds its own copy of inspect, so the callable stays alive after this function
    // returns and until the box appears.
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        // Only a QMessageBox counts; other modal widgets are ignored and polling goes on.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopping before inspect runs means that a box closed by inspect, or a second box,
            // cannot trigger a second inspection.
            poll->stop();
            // deleteLater rather than delete, because this slot is running on behalf of the
            // timer's own timeout signal.
            poll->deleteLater();
            inspect(*box);
        }
    });
    poll->start(5);
}

// Whether some pixel has colour, give or take the blending of an antialiased edge.
bool hasPixelOf(const QImage& image, const QColor& colour, int tolerance = 6) {
    // Checks pixel by pixel and stops at the first match; an empty image has no pixels and gives
    // false.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel on its own must lie within tolerance, and alpha is ignored. With the
            // default 6, the pixel (128, 158, 189) matches kSchemeOne, because red differs by 5;
            // (130, 158, 189) does not.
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
    // Searches only a cut-out of the image, so the same tolerance rules apply to a strip such as
    // one row of a frame.
    return hasPixelOf(image.copy(rect), colour, tolerance);
}

// Whether the image holds a dotted line: a row or column of at least 12 pixels that alternate
// between dark and light, as Windows' focus rectangle does and glyphs do not.
bool hasDottedLine(const QImage& image) {
    // Sorts a pixel into dark (1), light (2) or neither (0). A mid-tone pixel, such as the grey of
    // an antialiased edge, breaks a run.
    const auto shade = [&](int x, int y) {
        const int lightness = image.pixelColor(x, y).lightness();
        return lightness < 90 ? 1 : lightness > 170 ? 2 : 0;
    };
    // Scans every row first, then every column.
    for (const bool rows : {true, false}) {
        const int lines = rows ? image.height() : image.width();
        const int length = rows ? image.width() : image.height();
        for (int line = 0; line < lines; ++line) {
            int alternating = 0;
            int previous = 0;
            for (int i = 0; i < length; ++i) {
                const int current = rows ? shade(i, line) : shade(line, i);
                // The run grows only while each pixel is dark or light and differs from the one
                // before. Two darks side by side, or any mid-tone, reset it to 0, so solid lines
                // never count.
                alternating =
                    current != 0 && previous != 0 && current != previous ? alternating + 1 : 0;
                // The first pixel of a line only sets previous, so 12 changes take 13 pixels:
                // dark, light, dark and so on up to the thirteenth.
                if (alternating >= 12) {
                    return true;
                }
                previous = current;
            }
        }
    }
    return false;
}

class QtWindowTest : public testing::Test {
  protected:
    // window_.start() must give nullopt. The assertion in SetUp ends the test before its body if
    // the window did not start.
    void SetUp() override { ASSERT_EQ(window_.start(), std::nullopt); }

    QWidget* widget(ControlId id) { return window_.widget(id); }
    QAbstractButton* button(ControlId id) { return window_.button(id); }
    EditBox* box(ControlId id) { return window_.box(id); }
    QString text(ControlId id) { return box(id)->toPlainText(); }
    void setText(ControlId id, const char* utf8) { box(id)->setPlainText(QString::fromUtf8(utf8)); }
    void click(ControlId id) { window_.click(id); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sends the key to whichever widget has focus at that moment, so a test has to place focus
        // first, as the Ctrl+V and Tab tests do.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    std::optional<ControlId> focus() { return window_.focus(); }
    QWidget& mainWidget() { return window_.assembled().widget; }

    // Declared before window_ so that it is constructed first; window_ takes it by reference.
    FakeStartupChecks checks_;
    testing_support::QtWindowDriver window_{checks_};
};

TEST_F(QtWindowTest, WidgetsAreTheKindsTheDefinitionNames) {
    QWidget& window = mainWidget();
    // The minimum size equal to the maximum size is how a fixed size shows on a QWidget.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));

    for (const ControlDefinition& definition : mainWindowControls()) {
        SCOPED_TRACE(std::string(definition.name));
        // Found by its own name, as tests and tools find it.
        auto* control = window.findChild<QWidget*>(qText(definition.name));
        ASSERT_NE(control, nullptr);
        // A control without a parent in the definition must sit directly on the main window.
        const QString parent = definition.parent ? qText(controlDefinition(*definition.parent).name)
                                                 : window.objectName();
        EXPECT_EQ(control->parentWidget()->objectName(), parent);
        const QString text = qText(definition.text);
        switch (definition.kind) {
            case ControlKind::Label:
                // If the cast fails, the ASSERT ends this test, so the static_cast on the next
                // line only ever runs on a PaintedLabel.
                ASSERT_NE(dynamic_cast<PaintedLabel*>(control), nullptr);
                EXPECT_EQ(static_cast<PaintedLabel*>(control)->text(), text);
                break;
            case ControlKind::EditBox: {
                auto* edit = qobject_cast<QPlainTextEdit*>(control);
                ASSERT_NE(edit, nullptr);
                EXPECT_TRUE(edit->toPlainText().isEmpty());
                EXPECT_FALSE(edit->isReadOnly());
                // Wraps at the widget's width, with no scroll bars in either direction, and the
                // cursor starts at the beginning.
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
                break;
            case ControlKind::CheckBox:
                ASSERT_NE(qobject_cast<QCheckBox*>(control), nullptr);
                break;
            case ControlKind::PushButton:
                ASSERT_NE(qobject_cast<QPushButton*>(control), nullptr);
                // No push button may be the default button.
                EXPECT_FALSE(static_cast<QPushButton*>(control)->isDefault());
                break;
        }
    }
}

// What a screen reader hears, through Qt's accessibility interface (which AT-SPI carries).
TEST_F(QtWindowTest, EachControlHasItsRoleAndNameAndEachBoxItsLabel) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&mainWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Quorrel");
    const auto relatedBy = [](QAccessibleInterface* control, QAccessible::Relation relation) {
        std::vector<QObject*> related;
        // Keeps only the related objects, in the order that Qt reports them.
        for (const auto& [other, kind] : control->relations(relation)) {
            related.push_back(other->object());
        }
        return related;
    };
    for (const ControlDefinition& definition : mainWindowControls()) {
        SCOPED_TRACE(std::string(definition.name));
        QAccessibleInterface* control =
            QAccessible::queryAccessibleInterface(widget(definition.id));
        ASSERT_NE(control, nullptr);
        const struct {
            ControlKind kind;
            QAccessible::Role role;
        } roles[] = {
            {ControlKind::Label, QAccessible::StaticText},
            {ControlKind::EditBox, QAccessible::EditableText},
            {ControlKind::GroupBox, QAccessible::Grouping},
            {ControlKind::RadioButton, QAccessible::RadioButton},
            {ControlKind::CheckBox, QAccessible::CheckBox},
            {ControlKind::PushButton, QAccessible::Button},
        };
        // A kind missing from the table gets no role check.
        for (const auto& kind : roles) {
            if (kind.kind == definition.kind) {
                EXPECT_EQ(control->role(), kind.role);
            }
        }
        // A box is named by its label, and each points at the other; the group box labels the
        // controls in it, as Qt has it.
        const std::optional<ControlId> label = labelOf(definition.id);
        // A box with a label takes its name from the label's text; any other control is named by
        // its own text.
        const QString name = qText(controlDefinition(label.value_or(definition.id)).text);
        EXPECT_EQ(control->text(QAccessible::Name), name);
        std::vector<QObject*> labels;
        std::vector<QObject*> labelled;
        // Builds the expected lists in the order of mainWindowControls(). The vector comparisons
        // below depend on order, so Qt must report the relations in that same order.
        for (const ControlDefinition& other : mainWindowControls()) {
            // Comparing with the optional label or parent is false when it is empty, so a control
            // with neither expects no Label relations.
            if (other.id == label || other.id == definition.parent) {
                labels.push_back(widget(other.id));
            }
            if (other.id == labelledControl(definition.id) || other.parent == definition.id) {
                labelled.push_back(widget(other.id));
            }
        }
        EXPECT_EQ(relatedBy(control, QAccessible::Label), labels);
        EXPECT_EQ(relatedBy(control, QAccessible::Labelled), labelled);
    }
}

TEST_F(QtWindowTest, HelpBoxIsApplicationModalWithoutIconAndItsButtonInTheXpLook) {
    bool inspected = false;
    // The lambda runs inside the box's event loop, while click below is still blocked. Escape
    // closes the box and so lets click return.
    whenMessageBoxShows([&](QMessageBox& box) {
        inspected = true;
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box.parentWidget(), &mainWidget());
        EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
        // Its OK button is a control created later: it has the XP look too.
        EXPECT_TRUE(hasPixelOf(box.buttons().front()->grab().toImage(), kSchemeOne));
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    click(HelpButton);
    EXPECT_TRUE(inspected);
    // No modal widget is left once the box has closed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QtWindowTest, DrawsControlFramesInTheSchemeColourAndLabelsPlain) {
    for (ControlId control :
         {DeleteSpacesButton, AlwaysOnTopCheckBox, TextToPinyinMode, OptionsGroup, InputBox}) {
        EXPECT_TRUE(hasPixelOf(widget(control)->grab().toImage(), kSchemeOne))
            << controlDefinition(control).name;
    }
    // The label is drawn without the scheme colour, its background is in the palette's Button
    // colour at the top-right corner, and a tolerance of 60 on each channel accepts antialiased
    // dark text.
    const QImage label = widget(InputLabel)->grab().toImage();
    EXPECT_FALSE(hasPixelOf(label, kSchemeOne));
    EXPECT_EQ(label.pixelColor(label.width() - 1, 0),
              mainWidget().palette().color(QPalette::Button));
    EXPECT_TRUE(hasPixelOf(label, Qt::black, 60)) << "dark text";
    // Switching the look off at run time must repaint without the scheme colour. The button check
    // only means something after the switch.
    window_.toolkit().setXpLook(std::nullopt);
    EXPECT_FALSE(hasPixelOf(widget(DeleteSpacesButton)->grab().toImage(), kSchemeOne));
}

TEST_F(QtWindowTest, RefusesANulCharacterWithAMessage) {
    // An explicit length of 3 keeps the U+0000 between "1" and "2" in the QString.
    box(InputBox)->setPlainText(
        QString::fromUtf16(u"1\u0000"
                           "2",
                           3));
    // The output box is seeded so the test can show that the refused conversion writes nothing to
    // it.
    setText(OutputBox, "kept");
    bool shown = false;
    whenMessageBoxShows([&](QMessageBox& box) {
        shown = true;
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        // accept closes the warning so that click can return.
        box.accept();
    });
    click(DigitsToOrdinaryMode);
    EXPECT_TRUE(shown);
    EXPECT_EQ(text(OutputBox), "kept");
}

TEST_F(QtWindowTest, CtrlVWithAnEmptyClipboardLeavesEitherBoxAsItWas) {
    for (ControlId id : {InputBox, OutputBox}) {
        SCOPED_TRACE(controlDefinition(id).name);
        setText(id, "kept");
        box(id)->setFocus();
        // What an X11 clipboard offers once its owner has quit: data without any format.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text(id), "kept");
        // The window is still open afterwards: the paste neither closed it nor brought it down.
        EXPECT_TRUE(window_.toolkit().windowIsOpen());
    }
}

TEST_F(QtWindowTest, MessageBoxesSpeakChineseWithoutButtonIcons) {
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
             // Called straight on the toolkit with Owner::None, like the box a second copy shows.
             // The flag value is passed through unchanged.
             window_.toolkit().showMessageBox(u"您已经运行了一个相同的程序!", u"禁止重复运行",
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
            // If this assertion fails it only leaves the lambda, ending this inspection early.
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
                // With an icon, the text must start more than 24 pixels past the left margin.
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

TEST_F(QtWindowTest, EditBoxMenusSpeakChinese) {
    // The menu belongs to the caller; the unique_ptr deletes it at the end of the test.
    const std::unique_ptr<QMenu> menu(box(InputBox)->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // section with 0, 0 keeps the text before the first tab, so "粘贴(&P)\tCtrl+V" becomes
            // "粘贴(&P)".
            texts << action->text().section(u'\t', 0, 0);  // without the shortcut
        }
    }
    // Separators are dropped, but the order of the entries is checked.
    EXPECT_EQ(texts, QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)",
                                  "删除", "全选"}));
}

TEST_F(QtWindowTest, GroupBoxTitleSitsInTheBrokenTopLine) {
    auto* group = static_cast<QGroupBox*>(widget(OptionsGroup));
    const QImage image = group->grab().toImage();
    const int textHeight = group->fontMetrics().height();
    // Worked example: a font 16 pixels high puts the top line on row 8, and a title 40 pixels wide
    // gives titleRight = 8 + 40 + 4 = 52.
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
    // The strip left of titleLeft, one text height tall, must hold no dark pixels, so the title
    // does not touch the left border.
    EXPECT_FALSE(hasPixelOfIn(image, QRect(0, 0, titleLeft, textHeight), Qt::black, 80));
}

TEST_F(QtWindowTest, KeyboardFocusShowsTheDottedRectangle) {
    const ControlId controls[] = {SimplifiedToTraditionalMode, AlwaysOnTopCheckBox,
                                  DeleteSpacesButton, HelpButton};
    // The program put the focus on mode 1: no cue yet, as on Windows.
    EXPECT_FALSE(hasDottedLine(widget(TraditionalToSimplifiedMode)->grab().toImage()));
    // Images taken before any Tab, to compare with after each control has had keyboard focus.
    std::map<ControlId, QImage> unfocused;
    for (ControlId control : controls) {
        unfocused[control] = widget(control)->grab().toImage();
        EXPECT_FALSE(hasDottedLine(unfocused[control])) << controlDefinition(control).name;
    }
    for (ControlId control : controls) {
        SCOPED_TRACE(controlDefinition(control).name);
        // Tabs until focus reaches the control. Focus moving by keyboard is what turns on the cue.
        while (focus() != control) {
            key(Qt::Key_Tab);
        }
        const QImage focused = widget(control)->grab().toImage();
        EXPECT_TRUE(hasDottedLine(focused));
        // The focused image must also differ from the unfocused one, not just contain a dotted
        // line.
        EXPECT_NE(focused, unfocused[control]);
    }
}

// A style that puts icons on dialog buttons, as Qt's generic theme under X11 does.
class IconsOnDialogButtons : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Claims icons for every dialog button box and passes every other hint through to the base
        // style.
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
                   ? 1
                   : QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

TEST(Looks, DialogButtonsCarryNoIconWhateverTheTheme) {
    std::unique_ptr<QProxyStyle> looks[] = {std::make_unique<PlainLookStyle>(),
                                            std::make_unique<XpLookStyle>(kSchemeOne)};
    for (const auto& look : looks) {
        // setBaseStyle hands the new style to the QProxyStyle, which then owns it.
        look->setBaseStyle(new IconsOnDialogButtons);
        QDialogButtonBox buttons;
        buttons.setStyle(look.get());
        // The look has to override its base style's hint: an OK button made under it has no icon.
        EXPECT_TRUE(buttons.addButton(QDialogButtonBox::Ok)->icon().isNull());
        QDialogButtonBox iconful;
        // The same button under the base style alone gets an icon, which shows that the check
        // above is not passing trivially.
        iconful.setStyle(look->baseStyle());
        EXPECT_FALSE(iconful.addButton(QDialogButtonBox::Ok)->icon().isNull())
            << "the theme would give one";
    }
}

// The closed window's output box is still there to look at: the result never reached it.
TEST_F(QtWindowTest, ClosingTheWindowDuringAConversionDropsTheResult) {
    // 2000 characters make the conversion long enough for the timer below to fire while it is
    // still running.
    box(InputBox)->setPlainText(QString(2000, QChar(u'中')));
    setText(OutputBox, "before");
    // With an interval of zero, the handlers let events through during the conversion, so the
    // zero-delay timer gets its turn inside click.
    window_.handlers().setEventPumpInterval(std::chrono::microseconds(0));
    bool closed = false;
    // Queued before click; closed being true afterwards shows that Escape was handled while the
    // conversion ran.
    QTimer::singleShot(0, [&] {
        key(Qt::Key_Escape);
        closed = true;
    });
    click(TextToPinyinMode);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(mainWidget().isVisible());
    // The output box keeps what it held before, so the dropped result was never written to it.
    EXPECT_EQ(text(OutputBox), "before");
}

}  // namespace
}  // namespace quorrel::app

namespace quorrel::app {
namespace {

TEST(WindowProcess, ClosingDuringAConversionDropsTheResultAndExitsZero) {
    // The build supplies the scenario's path as a string literal, glued into the command. The
    // single quotes keep spaces in the path together for the shell, and the child's standard error
    // is thrown away.
    FILE* scenario = popen("'" QUORREL_WINDOW_EXIT_SCENARIO_PATH "' 2>/dev/null", "r");
    ASSERT_NE(scenario, nullptr);
    char line[64] = {};
    // Reads one line of at most 63 characters. The expected line is "dropped" followed by a
    // newline.
    const bool read = std::fgets(line, sizeof line, scenario) != nullptr;
    // pclose waits for the child and returns its wait status, which the WIFEXITED and WEXITSTATUS
    // macros then take apart.
    const int status = pclose(scenario);
    EXPECT_TRUE(read);
    EXPECT_STREQ(line, "dropped\n");
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace quorrel::app
