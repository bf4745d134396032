/*
 * Paints a label's text itself, as one unclipped, vertically centred black line over the
 * button-face colour, in place of QLabel's own drawing.
 */
#include "app/qt/painted_label.h"

#include <QPainter>

namespace quorrel::app {

PaintedLabel::PaintedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Plain text, so that markup characters in the text show as written.
    setTextFormat(Qt::PlainText);
}

void PaintedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(Qt::black);
    painter.drawText(
        rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text());
}

}  // namespace quorrel::app
