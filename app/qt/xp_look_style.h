// The XP look on Qt: Fusion, with the frames of push buttons, check boxes, radio buttons, group
// boxes and edit boxes drawn in the scheme's colour. Drawing over Fusion keeps its check marks
// and radio dots, which a style sheet would flatten.
#pragma once

#include <QColor>
#include <QProxyStyle>

namespace quorrel::app {

class XpLookStyle : public QProxyStyle {
  public:
    explicit XpLookStyle(const QColor& frameColour);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

  private:
    QColor frameColour_;
};

}  // namespace quorrel::app
