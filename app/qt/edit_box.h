// The window's edit box on Qt: a QPlainTextEdit that stays fast on long lines, survives a paste
// from an empty clipboard and keeps one level of undo. Its text is never changed by it.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>

#include "app/qt/single_undo.h"

namespace quorrel::app {

// Qt 6.4 wraps a line at word boundaries by searching, for every visual line, to the end of the
// current run of characters without a break opportunity: a run of n characters costs O(n²), a
// minute for a megabyte of pinyin after 删除空格. A box whose text holds a run longer than this
// wraps anywhere instead; a run this long costs well under a millisecond.
inline constexpr qsizetype kLongestWordWrappedRun = 2000;

// The longest run in text between two places where Qt's word wrapping surely stops: a space that
// breaks (a no-break space does not) and the boundary between two adjacent CJK ideographs. It
// overestimates where Qt's rules would break elsewhere, which only costs word-boundary wrapping.
// Counting stops once a run longer than stopAfter is found.
qsizetype longestUnbrokenRun(QStringView text, qsizetype stopAfter = kLongestWordWrappedRun);

class EditBox : public QPlainTextEdit {
  public:
    explicit EditBox(QWidget* parent = nullptr);

    // Replaces the whole text, as the program writes a box: there is nothing to undo then.
    void writeText(const QString& text) { undo_->setText(text); }

    // Whether the box wraps anywhere, as it does while its text holds a run longer than
    // kLongestWordWrappedRun; else at word boundaries.
    bool wrapsAnywhere() const;

  protected:
    // Ctrl+Z and the menu's 撤消 undo the last edit, or redo it when it was just undone; the
    // redo keys and 重做 redo it.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A paste, a drop or a middle click that offers no text is ignored. Qt 6.4 reads the first
    // format of the data without checking that there is one, and an X11 clipboard that nobody
    // owns (its owner quit) offers data without any format: Ctrl+V crashed.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    SingleUndo* undo_;  // a child of the box
};

}  // namespace quorrel::app
