// One level of undo for an edit box, as a Windows edit control keeps it: the last edit alone.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QPlainTextEdit;

namespace quorrel::app {

// Keeps the box's last edit, and only it: Ctrl+Z undoes it, and undoing again redoes it. Typing
// or deleting at one place, key after key, is one edit; a text the program sets (setText) is
// none and leaves nothing to undo.
//
// Qt's own history is turned off: it keeps every text ever removed, pasted over or typed, until
// the box is set anew (a 5 MB paste, again and again, grew the window by some 24 MB each time).
// The box's text as it was before each edit is kept instead, for what the edit removed: memory
// stays at a few times the text, however long the box is edited.
class SingleUndo : public QObject {
  public:
    explicit SingleUndo(QPlainTextEdit& box);

    // Replaces the whole text, as the program writes a box: there is nothing to undo then.
    void setText(const QString& text);

    bool canUndo() const { return last_.has_value(); }
    // After an undo, until the next edit.
    bool canRedo() const { return last_.has_value() && undone_; }
    // Undoes the last edit, or redoes it when it was the last thing undone.
    void undo();
    void redo();

  private:
    // What an edit did: at position, removed gave way to addedLength characters.
    struct Edit {
        int position;
        QString removed;
        int addedLength;
    };

    void onContentsChange(int position, int charsRemoved, int charsAdded);
    bool extendsLastEdit(int position, const QString& removed, int addedLength);
    QString documentText(int position, int length) const;
    void resynchronise();

    QPlainTextEdit& box_;
    QString text_;  // the box's text after the last change, block ends as U+2029
    std::optional<Edit> last_;
    bool undone_ = false;
    bool applying_ = false;
};

}  // namespace quorrel::app
