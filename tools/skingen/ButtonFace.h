#pragma once
// The face of every push button: a rounded body whose four states are told apart at a glance
// (disabled dim, normal, hover lighter with an accent rim, pressed darker with the label shifted
// one pixel down and right).
#include "Strip.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>

namespace skingen {

// Primary buttons carry the accent; secondary ones are graphite.
enum class ButtonTone { Primary, Secondary };

// An icon painted into a square box in the label's colour.
using IconDrawer = std::function<void(QPainter& painter, const QRectF& box, const QColor& colour)>;

struct ButtonLabel {
    QString text;
    QFont font;
    IconDrawer icon;     // optional, drawn left of the text
    qreal iconSize = 0;  // side of the icon's square
};

// Draws the body into `rect` and returns its shape.
QPainterPath DrawButtonBody(QPainter& painter, const QRectF& rect, qreal radius, ButtonTone tone,
                            ButtonState state);

// The colour of a label on a body of `tone` in `state`.
QColor LabelColour(ButtonTone tone, ButtonState state);

// Centres icon and text in `rect`, shifted by one pixel when pressed.
void DrawButtonLabel(QPainter& painter, const QRectF& rect, const ButtonLabel& label, ButtonTone tone,
                     ButtonState state);

// A complete four-state strip of a labelled push button.
QImage ButtonStrip(QSize frame, const QColor& host, const QColor& key, ButtonTone tone,
                   const ButtonLabel& label, qreal radius);

}  // namespace skingen
