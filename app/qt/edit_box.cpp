#include "app/qt/edit_box.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

namespace quorrel::app {
namespace {

// Qt lays a block out whole, and at once when an edit stays inside one block. A QTextLayout then
// drops its glyphs, so that every later paint, caret blink and click in the block shapes all of
// it again: over a second each for a 10 MB line. Blocks longer than this keep their glyphs.
constexpr int kLongestUncachedBlock = 20000;

bool isCjkIdeograph(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}

// Qt's layout stops its search for a word's end at every space it may break at.
bool isBreakingSpace(QChar c) {
    return c == u' ' || (c.isSpace() && c.decompositionTag() != QChar::NoBreak);
}

// QPlainTextEdit's layout, which picks the box's wrap mode for a change before laying the
// changed text out, and lets long blocks keep their glyphs.
class EditBoxLayout : public QPlainTextDocumentLayout {
  public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    void documentChanged(int from, int charsRemoved, int charsAdded) override {
        if (!changingWrapMode_) {
            const QTextOption::WrapMode wanted = wrapModeAfter(from, charsAdded);
            if (wanted != document()->defaultTextOption().wrapMode()) {
                // The new option lays the whole text out again, through this function, once and
                // in the new mode. That is only the new text: Qt's setPlainText empties the box,
                // and comes through here for that, before it inserts.
                changingWrapMode_ = true;
                QTextOption option = document()->defaultTextOption();
                option.setWrapMode(wanted);
                document()->setDefaultTextOption(option);
                changingWrapMode_ = false;
                return;
            }
        }
        keepGlyphsOfLongBlocks(from, charsAdded);
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        if (document()->isEmpty()) {
            // Qt's setPlainText empties the box, inserts the new text and then, before it tells
            // this layout, moves a cursor over it, which lays out a block that has no lines yet
            // in the old mode. An empty block laid out now keeps its lines until the new text
            // arrives here.
            blockBoundingRect(document()->firstBlock());
        }
    }

  private:
    // Word-boundary wrapping unless the text holds a run too long for it. A change to a part of
    // the text can only lengthen runs, and only those it touches: the text on either side of it
    // is looked at as far as such a run could reach. Only a change of the whole text can bring
    // word-boundary wrapping back.
    QTextOption::WrapMode wrapModeAfter(int from, int charsAdded) const {
        const QTextOption::WrapMode current = document()->defaultTextOption().wrapMode();
        const int end = document()->characterCount() - 1;  // before the closing paragraph end
        const bool wholeText = from == 0 && charsAdded >= end;
        if (current == QTextOption::WrapAnywhere && !wholeText) {
            return current;
        }
        // A paragraph end breaks a run as a line break does: each block is looked at alone.
        // (QTextCursor::selectedText would take most of a second for 10 MB.)
        const int reach = static_cast<int>(kLongestWordWrappedRun) + 1;
        const int first = qMax(0, from - reach);
        const int last = from + charsAdded + reach;
        QTextBlock block = document()->findBlock(first);
        for (int position = block.position(); block.isValid() && position < last;
             position += block.length(), block = block.next()) {
            const QString text = block.text();
            const qsizetype lookFrom = qMax(0, first - position);
            const qsizetype lookTo = qMin(text.size(), static_cast<qsizetype>(last - position));
            if (lookFrom < lookTo && longestUnbrokenRun(QStringView(text).mid(
                                         lookFrom, lookTo - lookFrom)) > kLongestWordWrappedRun) {
                return QTextOption::WrapAnywhere;
            }
        }
        return wholeText ? QTextOption::WrapAtWordBoundaryOrAnywhere : current;
    }

    void keepGlyphsOfLongBlocks(int from, int charsAdded) {
        QTextBlock block = document()->findBlock(from);
        const QTextBlock last = document()->findBlock(qMax(from, from + charsAdded - 1));
        for (; block.isValid(); block = block.next()) {
            // Only long blocks: layout() makes a QTextLayout for a block that has none yet.
            if (block.length() > kLongestUncachedBlock) {
                block.layout()->setCacheEnabled(true);
            }
            if (block == last) {
                break;
            }
        }
    }

    bool changingWrapMode_ = false;
};

}  // namespace

qsizetype longestUnbrokenRun(QStringView text, qsizetype stopAfter) {
    qsizetype longest = 0;
    qsizetype run = 0;
    char16_t previous = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        const bool ideograph = isCjkIdeograph(unit);
        if (ideograph && isCjkIdeograph(previous)) {
            run = 1;  // a line may break between the two
        } else if (!ideograph && isBreakingSpace(c)) {
            run = 0;
        } else if (++run > longest) {
            longest = run;
            if (longest > stopAfter) {
                break;
            }
        }
        previous = unit;
    }
    return longest;
}

EditBox::EditBox(QWidget* parent) : QPlainTextEdit(parent) {
    auto* document = new QTextDocument(this);
    document->setDocumentLayout(new EditBoxLayout(document));
    document->setDefaultFont(font());
    // Left to right, as a Windows edit box. Left to Qt, the direction of a line is that of its
    // first letter, looked for anew at every click: through all of a line without one, such as
    // the spaces that mode 3 makes of Latin text, over a second for 10 MB.
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document->setDefaultTextOption(option);
    setDocument(document);
    // Latin and Chinese need no shaping, only a font's own advances, as a Windows edit box uses
    // them; Qt then lays a line out in half the time, and scripts that need shaping still get it.
    QFont boxFont = font();
    boxFont.setStyleStrategy(QFont::PreferNoShaping);
    setFont(boxFont);
    undo_ = new SingleUndo(*this);
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) {
        undo_->undo();
    } else if (event->matches(QKeySequence::Redo)) {
        undo_->redo();
    } else {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void EditBox::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    // Qt's entries would act on its own history, which the box does not keep.
    const auto rewire = [&](const char* name, bool enabled, void (SingleUndo::*act)()) {
        if (QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name))) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, undo_, act);
            action->setEnabled(enabled);
        }
    };
    rewire("edit-undo", undo_->canUndo(), &SingleUndo::undo);
    rewire("edit-redo", undo_->canRedo(), &SingleUndo::redo);
    menu->exec(event->globalPos());
}

bool EditBox::wrapsAnywhere() const {
    return document()->defaultTextOption().wrapMode() == QTextOption::WrapAnywhere;
}

bool EditBox::canInsertFromMimeData(const QMimeData* source) const {
    return source != nullptr && source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

void EditBox::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
    }
}

}  // namespace quorrel::app
