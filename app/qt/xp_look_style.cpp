#include "app/qt/xp_look_style.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace quorrel::app {

XpLookStyle::XpLookStyle(const QColor& frameColour)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), frameColour_(frameColour) {}

void XpLookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    const QRectF outline = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    switch (element) {
        case PE_FrameGroupBox:
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(frameColour_);
            painter->drawRoundedRect(outline, 3, 3);
            break;
        case PE_PanelButtonCommand:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(frameColour_);
            painter->drawRoundedRect(outline, 3, 3);
            break;
        case PE_IndicatorCheckBox:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->setPen(frameColour_);
            painter->drawRect(outline);
            break;
        case PE_IndicatorRadioButton:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(frameColour_);
            painter->drawEllipse(outline);
            break;
        case PE_Frame:
        case PE_FrameLineEdit:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            if (qobject_cast<const QAbstractScrollArea*>(widget) != nullptr) {
                painter->setPen(frameColour_);
                painter->drawRect(outline);
            }
            break;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            break;
    }
    painter->restore();
}

}  // namespace quorrel::app
