#pragma once
// The mark a skinned control draws while it shows the keyboard focus: a dotted one-pixel frame in
// a light colour, which reads on the dark graphite faces and on the blue ones alike.
#include <QColor>
#include <QRect>

class QPainter;

namespace velunor {

inline const QColor kFocusCueColor(236, 238, 240);

// Every other pixel of the rectangle's edge, starting at its top-left corner.
void drawFocusCue(QPainter& painter, const QRect& frame);

}  // namespace velunor
