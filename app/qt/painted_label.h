// A label the window paints itself: the button-face colour, then black text on one line. It is a
// QLabel all the same, so that a screen reader hears it as a label and the edit box it names
// (its buddy) by its text.
#pragma once

#include <QLabel>

namespace quorrel::app {

class PaintedLabel : public QLabel {
  public:
    PaintedLabel(const QString& text, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorrel::app
