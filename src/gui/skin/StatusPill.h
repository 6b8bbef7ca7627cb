#pragma once
// A state drawn as the status label's skin draws it: a rounded pill on the card, a dot in the
// state's colour, the words beside it. For states the skin has no picture of.
#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace velunor {

namespace pill {
inline const QColor kQuiet(140, 144, 150);    // no time, nothing running
inline const QColor kBusy(232, 168, 56);      // keep still
inline const QColor kGood(96, 190, 226);      // done
inline const QColor kStopped(214, 74, 66);    // stopped
}  // namespace pill

// The words wrap within the pill; the pixel size is the label's (12) unless given.
void drawStatusPill(QPainter& painter, const QRectF& rect, const QColor& dot, const QString& text, int pixelSize = 12);

}  // namespace velunor
