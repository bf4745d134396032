// The window's looks on Qt, both built on Fusion.
//
// The plain look keeps Fusion's drawing and adds what the window's controls look like on Windows:
// a group box's title set into the frame's top line, the dotted focus rectangle on buttons, check
// boxes and radio buttons once the keyboard has moved the focus, and dialog buttons without icons.
// The XP look adds frames drawn in a scheme's colour on push buttons, check boxes, radio buttons,
// group boxes and edit boxes. Drawing over Fusion keeps its check marks and radio dots, which a
// style sheet would flatten.
#pragma once

#include <QColor>
#include <QProxyStyle>

namespace quorrel::app {

class PlainLookStyle : public QProxyStyle {
  public:
    PlainLookStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

class XpLookStyle : public PlainLookStyle {
  public:
    explicit XpLookStyle(const QColor& frameColour);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

  private:
    QColor frameColour_;
};

}  // namespace quorrel::app
