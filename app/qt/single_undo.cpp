#include "app/qt/single_undo.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace quorrel::app {
namespace {

// Longer added texts are read from the document whole: a cursor's selectedText walks the text
// piece by piece, most of a second for 10 MB.
constexpr int kLongestCursorRead = 4096;

}  // namespace

SingleUndo::SingleUndo(QPlainTextEdit& box) : QObject(&box), box_(box) {
    box.document()->setUndoRedoEnabled(false);
    text_ = box.document()->toRawText();
    connect(box.document(), &QTextDocument::contentsChange, this, &SingleUndo::onContentsChange);
}

void SingleUndo::undo() {
    if (!last_) {
        return;
    }
    const Edit edit = *last_;
    const QString added = text_.mid(edit.position, edit.addedLength);
    QTextCursor cursor(box_.document());
    applying_ = true;
    cursor.beginEditBlock();
    cursor.setPosition(edit.position);
    cursor.setPosition(edit.position + edit.addedLength, QTextCursor::KeepAnchor);
    cursor.insertText(edit.removed);
    cursor.endEditBlock();
    applying_ = false;
    // Undone, the edit turns round: undoing it again redoes it.
    last_ = Edit{edit.position, added, static_cast<int>(edit.removed.size())};
    undone_ = !undone_;
    // The text brought back is selected, as a Windows edit box leaves it.
    cursor.setPosition(edit.position);
    cursor.setPosition(edit.position + static_cast<int>(edit.removed.size()),
                       QTextCursor::KeepAnchor);
    box_.setTextCursor(cursor);
}

void SingleUndo::redo() {
    if (canRedo()) {
        undo();
    }
}

void SingleUndo::setText(const QString& text) {
    applying_ = true;
    box_.setPlainText(text);
    applying_ = false;
    last_.reset();
    undone_ = false;
}

void SingleUndo::onContentsChange(int position, int charsRemoved, int charsAdded) {
    // Qt may count the block end that closes the text among the changed characters (a paste of
    // several lines does), though no edit can change it.
    const int oldLength = static_cast<int>(text_.size());
    const int newLength = box_.document()->characterCount() - 1;
    const int removedLength = std::min(charsRemoved, oldLength - position);
    const int addedLength = std::min(charsAdded, newLength - position);
    if (removedLength < 0 || addedLength < 0 ||
        oldLength - removedLength + addedLength != newLength) {
        resynchronise();  // not seen to happen; then there is nothing sure to undo
        return;
    }
    const QString removed = text_.mid(position, removedLength);
    text_.replace(position, removedLength, documentText(position, addedLength));
    if (applying_) {
        return;
    }
    if (!extendsLastEdit(position, removed, addedLength)) {
        last_ = Edit{position, removed, addedLength};
    }
    undone_ = false;
}

bool SingleUndo::extendsLastEdit(int position, const QString& removed, int addedLength) {
    if (!last_ || undone_) {
        return false;
    }
    Edit& last = *last_;
    // Typing on where the last edit ended.
    if (removed.isEmpty() && addedLength > 0 && position == last.position + last.addedLength) {
        last.addedLength += addedLength;
        return true;
    }
    if (addedLength > 0 || removed.isEmpty() || last.addedLength > 0) {
        return false;
    }
    // Delete, key after key, at one place; or Backspace, going left.
    if (position == last.position) {
        last.removed += removed;
        return true;
    }
    if (position + removed.size() == last.position) {
        last.removed.prepend(removed);
        last.position = position;
        return true;
    }
    return false;
}

QString SingleUndo::documentText(int position, int length) const {
    if (length <= kLongestCursorRead) {
        QTextCursor cursor(box_.document());
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        return cursor.selectedText();
    }
    return box_.document()->toRawText().mid(position, length);
}

void SingleUndo::resynchronise() {
    text_ = box_.document()->toRawText();
    last_.reset();
    undone_ = false;
}

}  // namespace quorrel::app
