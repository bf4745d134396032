// The window's edit box, offscreen: its wrap mode follows the text, long blocks keep their
// glyphs, a paste without text is ignored, and its menu undoes the one edit it keeps.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "app/qt/edit_box.h"

namespace quorrel::app {
namespace {

QString repeated(const char* utf8, qsizetype length) {
    const QString unit = QString::fromUtf8(utf8);
    QString text;
    while (text.size() < length) {
        text += unit;
    }
    text.truncate(length);
    return text;
}

TEST(LongestUnbrokenRun, EndsOnlyWhereQtSurelyBreaks) {
    const struct {
        QString text;
        qsizetype run;
    } cases[] = {
        {"", 0},
        {"zhong guo\nren", 5},
        {"zhongguo\u2029ren\u3000min\tx", 8},  // paragraph end, ideographic space, tab
        {"a\u00A0b\u202Fc\u2007d", 7},         // spaces that glue
        {"中国人民", 1},                       // a line may break between two ideographs
        {"中国abcd中", 6},                     // but not between an ideograph and a letter
        {"中“中“中", 5},                       // nor at a quotation mark
        {"中。。。国", 5},                     // nor before a full stop
        {"𠀀𠀀", 4},                           // ideographs outside the BMP: counted whole
    };
    for (const auto& c : cases) {
        EXPECT_EQ(longestUnbrokenRun(c.text), c.run) << c.text.toStdString();
    }
    EXPECT_EQ(longestUnbrokenRun(QString(10000, u'x'), 50), 51) << "stops once past the limit";
}

class EditBoxTest : public testing::Test {
  protected:
    void SetUp() override {
        box_.resize(420, 200);
        box_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box_));
    }
    // Whether the block was laid out wrapping anywhere; lays it out if Qt has not yet.
    bool laidOutAnywhere(const QTextBlock& block) {
        box_.document()->documentLayout()->blockBoundingRect(block);
        return block.layout()->textOption().wrapMode() == QTextOption::WrapAnywhere;
    }
    // Types at the given place, as a user who clicked there would.
    void typeAt(int position, Qt::Key key) {
        QTextCursor cursor = box_.textCursor();
        cursor.setPosition(position);
        box_.setTextCursor(cursor);
        QTest::keyClick(&box_, key);
    }

    EditBox box_;
};

TEST_F(EditBoxTest, WrapsAnywhereOnlyWhileTheTextHoldsALongRun) {
    const qsizetype limit = kLongestWordWrappedRun;
    const struct {
        const char* what;
        QString text;
        bool anywhere;
    } cases[] = {
        {"pinyin with spaces", repeated("zhong guo ren ", 100000), false},
        {"a line of ideographs", repeated("中华人民共和国", 100000), false},
        {"prose", repeated("春眠不觉晓，处处闻啼鸟。\n", 100000), false},
        {"a run at the limit", QString(limit, u'a') + " " + QString(limit, u'b'), false},
        {"a run past the limit", "x " + QString(limit + 1, u'a'), true},
        {"pinyin after 删除空格", repeated("zhongguoren", 100000), true},
        {"full stops", "中" + QString(limit + 1, u'。'), true},
        {"short words again", "short words", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box_.setPlainText(c.text);
        EXPECT_EQ(box_.wrapsAnywhere(), c.anywhere);
        // Qt laid the text out in that mode; the text is the box's own, unchanged.
        EXPECT_EQ(laidOutAnywhere(box_.document()->firstBlock()), c.anywhere);
        EXPECT_EQ(box_.toPlainText(), c.text);
    }
}

TEST_F(EditBoxTest, EditsThatJoinRunsSwitchBeforeTheLayout) {
    const int half = static_cast<int>(kLongestWordWrappedRun) / 2 + 1;
    const QString a(half, u'a');
    const QString b(half, u'b');

    // Delete takes out the space between two runs that are short alone.
    box_.setPlainText(a + " " + b);
    ASSERT_FALSE(box_.wrapsAnywhere());
    typeAt(half, Qt::Key_Delete);
    EXPECT_TRUE(box_.wrapsAnywhere());
    EXPECT_EQ(box_.toPlainText(), a + b);

    // A paste between them joins them, with what it brings.
    box_.setPlainText(a + "\n" + b);
    ASSERT_FALSE(box_.wrapsAnywhere());
    QTextCursor cursor = box_.textCursor();
    cursor.setPosition(half);
    cursor.setPosition(half + 1, QTextCursor::KeepAnchor);
    box_.setTextCursor(cursor);
    QGuiApplication::clipboard()->setText("xy");
    QTest::keyClick(&box_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(box_.wrapsAnywhere());
    EXPECT_EQ(box_.toPlainText(), a + "xy" + b);
    EXPECT_TRUE(laidOutAnywhere(box_.document()->firstBlock()));

    // Undo brings the line break back; the box keeps wrapping anywhere until its whole text
    // is replaced.
    QTest::keyClick(&box_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box_.toPlainText(), a + "\n" + b);
    box_.selectAll();
    QGuiApplication::clipboard()->setText("short words");
    QTest::keyClick(&box_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(box_.wrapsAnywhere());
}

TEST_F(EditBoxTest, LongBlocksKeepTheirGlyphs) {
    box_.setPlainText(QString(100000, u'a') + "\nshort\n" + repeated("中文 ", 30000));
    const QTextBlock first = box_.document()->firstBlock();
    EXPECT_TRUE(first.layout()->cacheEnabled());
    EXPECT_FALSE(first.next().layout()->cacheEnabled());
    EXPECT_TRUE(first.next().next().layout()->cacheEnabled());
    // A block that grows long by an edit keeps them too.
    box_.setPlainText(repeated("ab ", 15000) + "\n" + repeated("cd ", 15000));
    ASSERT_FALSE(box_.document()->firstBlock().layout()->cacheEnabled());
    typeAt(15000, Qt::Key_Delete);
    ASSERT_EQ(box_.document()->blockCount(), 1);
    EXPECT_TRUE(box_.document()->firstBlock().layout()->cacheEnabled());
}

TEST_F(EditBoxTest, TheMenusUndoAndRedoActOnTheOneEditKept) {
    box_.writeText("kept");
    box_.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box_, "!");
    // Picks an entry of the menu the box pops up, once it shows, noting which were enabled.
    const auto pick = [&](const char* name) {
        std::map<QString, bool> enabled;
        QTimer::singleShot(0, [&, name] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (const char* entry : {"edit-undo", "edit-redo"}) {
                enabled[entry] = menu->findChild<QAction*>(entry)->isEnabled();
            }
            menu->findChild<QAction*>(name)->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                box_.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(box_.viewport(), &event);
        return enabled;
    };
    EXPECT_EQ(pick("edit-undo"),
              (std::map<QString, bool>{{"edit-undo", true}, {"edit-redo", false}}));
    EXPECT_EQ(box_.toPlainText(), "kept");
    EXPECT_EQ(pick("edit-redo"),
              (std::map<QString, bool>{{"edit-undo", true}, {"edit-redo", true}}));
    EXPECT_EQ(box_.toPlainText(), "kept!");
    box_.writeText("written");
    EXPECT_EQ(pick("edit-undo"),
              (std::map<QString, bool>{{"edit-undo", false}, {"edit-redo", false}}));
    EXPECT_EQ(box_.toPlainText(), "written");
}

// What an X11 clipboard offers when nobody owns it: data without any format. Qt 6.4 crashes on
// a paste of it into a bare QPlainTextEdit.
TEST_F(EditBoxTest, IgnoresAPasteWithoutText) {
    const std::function<void()> offerNothing = [] {
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
    };
    const std::function<void()> offerAnImage = [] {
        auto* data = new QMimeData;
        data->setData("image/png", QByteArray("\x89PNG", 4));
        QGuiApplication::clipboard()->setMimeData(data);
    };
    for (const auto& offer : {offerNothing, offerAnImage}) {
        box_.setPlainText("kept");
        offer();
        EXPECT_FALSE(box_.canPaste());
        QTest::keyClick(&box_, Qt::Key_V, Qt::ControlModifier);
        box_.paste();
        const std::unique_ptr<QMenu> menu(box_.createStandardContextMenu());
        QAction* paste = menu->findChild<QAction*>("edit-paste");
        ASSERT_NE(paste, nullptr);
        EXPECT_FALSE(paste->isEnabled());
        EXPECT_EQ(box_.toPlainText(), "kept");
    }
    QGuiApplication::clipboard()->setText("中文 text");
    EXPECT_TRUE(box_.canPaste());
    box_.moveCursor(QTextCursor::End);
    QTest::keyClick(&box_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box_.toPlainText(), "kept中文 text");
}

}  // namespace
}  // namespace quorrel::app
