/*
 * Two looks drawn over Fusion: PlainLookStyle wraps a Fusion base style, and XpLookStyle inherits
 * all of it and overrides only drawPrimitive. The plain look draws a focus rectangle only after a
 * keyboard focus change, adds one to push buttons, places a group box's title in the frame's top
 * line and strips icons from dialog buttons. Its group box drawing and label geometry are reached
 * through proxy(), so drawComplexControl clips the frame around exactly the rectangle that
 * subControlRect returns. The XP look lets the plain look paint each control first, then strokes
 * an outline in frameColour_ over it; group box frames it draws alone.
 */
#include "app/qt/xp_look_style.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace quorrel::app {
namespace {

// A group box's title starts this far in from the frame's left edge, and the top line stops this
// far short of the text on either side.
constexpr int kGroupTitleIndent = 8;
// Added on both sides of the title, so a title 60 px wide gets a label 64 px wide.
constexpr int kGroupTitleGap = 2;
// A push button's focus rectangle lies this far inside its edge.
constexpr int kButtonFocusInset = 3;

// Windows' focus rectangle: a 1-px line of every other pixel.
void drawDottedRect(QPainter* painter, const QRect& rect, const QColor& colour) {
    // No pen, so only the patterned brush paints: Dense4Pattern sets every other pixel. Anchoring
    // the brush at the rectangle's corner keeps the dots in the same phase wherever the rectangle
    // lies.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(colour, Qt::Dense4Pattern));
    painter->setBrushOrigin(rect.topLeft());
    painter->drawRect(QRect(rect.left(), rect.top(), rect.width(), 1));
    painter->drawRect(QRect(rect.left(), rect.bottom(), rect.width(), 1));
    // The sides run between the top and bottom rows: for a rectangle 5 px high, rows 0 and 4 are
    // drawn full width and the sides cover rows 1 to 3.
    painter->drawRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2));
    painter->drawRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2));
}

// A group box that is not checkable, which is the only kind the window has; others stay Fusion's.
const QStyleOptionGroupBox* plainGroupBox(QStyle::ComplexControl control,
                                          const QStyleOptionComplex* option) {
    // A null result sends the caller back to Fusion, for any other control and for a checkable
    // box.
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != QStyle::CC_GroupBox || box == nullptr ||
        (box->subControls & QStyle::SC_GroupBoxCheckBox)) {
        return nullptr;
    }
    return box;
}

}  // namespace

PlainLookStyle::PlainLookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void PlainLookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    switch (element) {
        // Without State_KeyboardFocusChange nothing is drawn at all. Pen, brush and brush origin
        // are saved because drawDottedRect changes all three.
        case PE_FrameFocusRect:
            // Fusion fills a pale-blue box. Windows draws nothing until the keyboard has moved
            // the focus in the window, and then the dotted rectangle.
            if (option->state & State_KeyboardFocusChange) {
                painter->save();
                drawDottedRect(painter, option->rect, option->palette.color(QPalette::WindowText));
                painter->restore();
            }
            break;
        case PE_PanelButtonCommand: {
            // Without Fusion's blue outline for the focus: the dotted rectangle shows it.
            QStyleOption withoutFocus(*option);
            withoutFocus.state &= ~State_HasFocus;
            QProxyStyle::drawPrimitive(element, &withoutFocus, painter, widget);
            break;
        }
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            break;
    }
}

void PlainLookStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    // Fusion draws the button first, so that the focus rectangle lies on top of it.
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion draws no focus rectangle on a push button; radio buttons and check boxes get theirs
    // from it through PE_FrameFocusRect.
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
        QStyleOptionFocusRect focus;
        // Copies the shared fields, such as state, palette and direction; the rectangle is then
        // replaced by the inset one.
        focus.QStyleOption::operator=(*option);
        focus.rect = proxy()->subElementRect(SE_PushButtonFocusRect, option, widget);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

QRect PlainLookStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                     SubControl subControl, const QWidget* widget) const {
    const QStyleOptionGroupBox* box = plainGroupBox(control, option);
    if (box == nullptr) {
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    // The frame's top line runs through the middle of the title.
    const int textHeight = box->fontMetrics.height();
    // With a 13-px font height the frame's top line lies 6 px down, through the title's middle;
    // without a title it lies at the box's top edge.
    const int frameTop = box->text.isEmpty() ? 0 : textHeight / 2;
    switch (subControl) {
        case SC_GroupBoxFrame:
            return box->rect.adjusted(0, frameTop, 0, 0);
        case SC_GroupBoxLabel: {
            if (box->text.isEmpty()) {
                return {};
            }
            // Capped so that the label keeps the indent clear on both sides: in a box 200 px wide,
            // at most 184 px.
            const int width =
                box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width() + 2 * kGroupTitleGap;
            // In a right-to-left layout visualRect mirrors the label, so that the title starts 8
            // px in from the right edge.
            return visualRect(
                box->direction, box->rect,
                QRect(box->rect.left() + kGroupTitleIndent, box->rect.top(),
                      qMin(width, box->rect.width() - 2 * kGroupTitleIndent), textHeight));
        }
        case SC_GroupBoxContents:
            // Inside the 1-px frame, and below the title's full height when there is a title.
            return box->rect.adjusted(1, box->text.isEmpty() ? 1 : textHeight, -1, -1);
        default:
            return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

void PlainLookStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
    const QStyleOptionGroupBox* box = plainGroupBox(control, option);
    if (box == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The same rectangle serves to cut the frame's top line and to place the text, so the gap and
    // the title always match.
    const QRect label = proxy()->subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
    if (box->subControls & SC_GroupBoxFrame) {
        QStyleOptionFrame frame;
        // Only the QStyleOption part can be copied whole; the frame's own fields are copied one by
        // one.
        frame.QStyleOption::operator=(*box);
        frame.features = box->features;
        frame.lineWidth = box->lineWidth;
        frame.midLineWidth = box->midLineWidth;
        frame.rect = proxy()->subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
        painter->save();
        // The top line stops on either side of the title.
        painter->setClipRegion(QRegion(box->rect).subtracted(label), Qt::IntersectClip);
        proxy()->drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
        painter->restore();
    }
    if ((box->subControls & SC_GroupBoxLabel) && !box->text.isEmpty()) {
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        // When the style hint turns underlines off, the mnemonic's ampersand is still hidden but
        // nothing is underlined.
        if (!proxy()->styleHint(SH_UnderlineShortcut, box, widget)) {
            flags |= Qt::TextHideMnemonic;
        }
        proxy()->drawItemText(painter, label, flags, box->palette, box->state & State_Enabled,
                              box->text, QPalette::WindowText);
    }
}

QRect PlainLookStyle::subElementRect(SubElement element, const QStyleOption* option,
                                     const QWidget* widget) const {
    if (element == SE_PushButtonFocusRect) {
        // A button 75 by 23 px gets a focus rectangle 69 by 17 px, starting 3 px in.
        return option->rect.adjusted(kButtonFocusInset, kButtonFocusInset, -kButtonFocusInset,
                                     -kButtonFocusInset);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

int PlainLookStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
        return 0;  // a message box's 确定 carries no icon, as on Windows
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// The base class's constructor makes its own Fusion base, as for the plain look.
XpLookStyle::XpLookStyle(const QColor& frameColour) : frameColour_(frameColour) {}

void XpLookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    // Half a pixel in, so that a 1-px line falls on the outermost pixels: for a rect of 20 by 20
    // px at the origin, the line runs along pixels 0 and 19.
    const QRectF outline = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // One save and restore around every case keeps the render hint and pen from reaching later
    // drawing.
    painter->save();
    switch (element) {
        // Fusion's group box frame is not drawn; the rounded outline replaces it.
        case PE_FrameGroupBox:
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(frameColour_);
            painter->drawRoundedRect(outline, 3, 3);
            break;
        case PE_PanelButtonCommand:
            PlainLookStyle::drawPrimitive(element, option, painter, widget);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(frameColour_);
            painter->drawRoundedRect(outline, 3, 3);
            break;
        case PE_IndicatorCheckBox:
            PlainLookStyle::drawPrimitive(element, option, painter, widget);
            painter->setPen(frameColour_);
            // Square corners and no antialiasing, unlike the rounded outlines.
            painter->drawRect(outline);
            break;
        case PE_IndicatorRadioButton:
            PlainLookStyle::drawPrimitive(element, option, painter, widget);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(frameColour_);
            painter->drawEllipse(outline);
            break;
        case PE_Frame:
        case PE_FrameLineEdit:
            PlainLookStyle::drawPrimitive(element, option, painter, widget);
            // Frames of other widgets keep Fusion's drawing alone; only a scroll area, such as a
            // multi-line edit box, gets the coloured outline.
            if (qobject_cast<const QAbstractScrollArea*>(widget) != nullptr) {
                painter->setPen(frameColour_);
                painter->drawRect(outline);
            }
            break;
        default:
            // This includes the focus rectangle, which keeps the plain look's dotted drawing.
            PlainLookStyle::drawPrimitive(element, option, painter, widget);
            break;
    }
    painter->restore();
}

}  // namespace quorrel::app
