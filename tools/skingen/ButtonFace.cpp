/*
 * Paints push buttons in four states and two tones. ButtonStrip runs one callback per frame: the
 * body is drawn first, the label goes on top, and the body's path is handed back as the frame's
 * shape. Colours come from lookups by tone and state, so the drawing steps themselves only tell
 * states apart for the highlight and the one-pixel shift.
 */
#include "ButtonFace.h"

#include "Drawing.h"
#include "Palette.h"

#include <QLinearGradient>

namespace skingen {
namespace {

struct BodyColours {
    QColor top, bottom, rim;
};

// Both switches return for all four states; the empty result at the end, with invalid colours,
// serves only a value outside the enumeration.
BodyColours ColoursOf(ButtonTone tone, ButtonState state)
{
    using namespace palette;
    if (tone == ButtonTone::Primary) {
        switch (state) {
        case ButtonState::Disabled: return {QColor(66, 80, 88), QColor(58, 70, 78), QColor(78, 92, 100)};
        case ButtonState::Normal: return {QColor(64, 178, 220), QColor(38, 138, 180), QColor(30, 112, 148)};
        case ButtonState::Hover: return {QColor(104, 200, 236), QColor(60, 166, 206), QColor(150, 220, 244)};
        case ButtonState::Pressed: return {QColor(26, 104, 138), QColor(34, 124, 162), QColor(20, 84, 112)};
        }
    }
    switch (state) {
    case ButtonState::Disabled: return {QColor(52, 54, 58), QColor(48, 50, 54), QColor(62, 64, 68)};
    case ButtonState::Normal: return {QColor(86, 90, 98), QColor(64, 67, 74), QColor(100, 105, 114)};
    case ButtonState::Hover: return {QColor(110, 116, 126), QColor(82, 87, 96), kAccentLight};
    case ButtonState::Pressed: return {QColor(40, 42, 47), QColor(52, 55, 61), kAccentDark};
    }
    return {};
}

}  // namespace

// The returned path is the full outline of `rect`, rim included, so a caller can tell the button's
// pixels from its surroundings.
QPainterPath DrawButtonBody(QPainter& painter, const QRectF& rect, qreal radius, ButtonTone tone,
                            ButtonState state)
{
    const BodyColours colours = ColoursOf(tone, state);
    const QPainterPath body = RoundedRect(rect, radius);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, colours.top);
    fill.setColorAt(1, colours.bottom);
    painter.save();
    painter.fillPath(body, fill);
    // A soft top highlight lifts raised states; a pressed body shows an inner shadow instead.
    const QRectF inner = rect.adjusted(1, 1, -1, -1);
    if (state == ButtonState::Pressed) {
        // A pen 2 wide centred 1 below the inner edge fills the first two pixels there. The raised
        // highlight likewise centres a pen 1 wide at 0.5. Both stop half a radius short of the
        // sides to stay clear of the round corners.
        painter.setPen(QPen(QColor(0, 0, 0, 70), 2));
        painter.drawLine(QPointF(inner.left() + radius / 2, inner.top() + 1),
                         QPointF(inner.right() - radius / 2, inner.top() + 1));
    } else if (state != ButtonState::Disabled) {
        painter.setPen(QPen(QColor(255, 255, 255, 46), 1));
        painter.drawLine(QPointF(inner.left() + radius / 2, inner.top() + 0.5),
                         QPointF(inner.right() - radius / 2, inner.top() + 0.5));
    }
    painter.restore();
    // The rim comes last so that it covers the fill's soft edge; its line runs inside `rect`,
    // hence the slightly smaller radius.
    DrawFramedRect(painter, rect, radius - 0.5, colours.rim);
    return body;
}

QColor LabelColour(ButtonTone tone, ButtonState state)
{
    switch (state) {
    case ButtonState::Disabled: return palette::kTextDisabled;
    case ButtonState::Hover: return QColor(250, 250, 250);
    case ButtonState::Pressed: return tone == ButtonTone::Primary ? QColor(214, 236, 246) : palette::kTextSoft;
    case ButtonState::Normal: break;
    }
    return tone == ButtonTone::Primary ? QColor(248, 250, 252) : palette::kText;
}

void DrawButtonLabel(QPainter& painter, const QRectF& rect, const ButtonLabel& label, ButtonTone tone,
                     ButtonState state)
{
    const QColor colour = LabelColour(tone, state);
    const qreal shift = state == ButtonState::Pressed ? 1 : 0;
    // The gap counts only when there is both an icon and a text, so either one alone is centred
    // exactly. In a 77 wide body, an 18 icon and a 30 text get a 6.3 gap and start 11.35 from the
    // left, or 12.35 when pressed.
    const qreal gap = label.icon && !label.text.isEmpty() ? label.iconSize * 0.35 : 0;
    const qreal iconWidth = label.icon ? label.iconSize : 0;
    const qreal textWidth = label.text.isEmpty() ? 0 : TextWidth(label.text, label.font);
    const qreal left = rect.left() + (rect.width() - iconWidth - gap - textWidth) / 2 + shift;
    const qreal top = rect.top() + shift;
    if (label.icon) {
        const QRectF box(left, top + (rect.height() - label.iconSize) / 2, label.iconSize, label.iconSize);
        label.icon(painter, box, colour);
    }
    if (!label.text.isEmpty()) {
        // The 2 spare pixels keep rounding from clipping the last letter; with left alignment they
        // do not move the text.
        const QRectF textRect(left + iconWidth + gap, top, textWidth + 2, rect.height());
        DrawText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, label.text, label.font, colour);
    }
}

QImage ButtonStrip(QSize frame, const QColor& host, const QColor& key, ButtonTone tone,
                   const ButtonLabel& label, qreal radius)
{
    return MakeKeyedStrip(frame, 4, host, key, [&](QPainter& painter, int index) {
        const ButtonState state = kButtonStates[index];
        // One pixel is left free on each side: a 79 x 33 frame holds a 77 x 31 body.
        const QRectF body = QRectF(QPointF(0, 0), QSizeF(frame)).adjusted(1, 1, -1, -1);
        const QPainterPath shape = DrawButtonBody(painter, body, radius, tone, state);
        DrawButtonLabel(painter, body, label, tone, state);
        return shape;
    });
}

}  // namespace skingen
