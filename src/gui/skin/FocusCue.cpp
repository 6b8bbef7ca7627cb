#include "gui/skin/FocusCue.h"

#include <QPainter>
#include <QPolygon>

namespace velunor {

void drawFocusCue(QPainter& painter, const QRect& frame)
{
    if (frame.width() < 2 || frame.height() < 2)
        return;
    // Dots keep the same phase all round, so that the corners meet cleanly.
    QPolygon dots;
    const auto dot = [&](int x, int y) {
        if ((x - frame.left() + y - frame.top()) % 2 == 0)
            dots << QPoint(x, y);
    };
    for (int x = frame.left(); x <= frame.right(); ++x) {
        dot(x, frame.top());
        dot(x, frame.bottom());
    }
    for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
        dot(frame.left(), y);
        dot(frame.right(), y);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kFocusCueColor, 0));
    painter.drawPoints(dots);
    painter.restore();
}

}  // namespace velunor
