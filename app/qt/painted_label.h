// A label the window paints itself: the button-face colour, then black text on one line.
#pragma once

#include <QWidget>

namespace quorrel::app {

class PaintedLabel : public QWidget {
  public:
    PaintedLabel(const QString& text, QWidget* parent);
    QString text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};

}  // namespace quorrel::app
