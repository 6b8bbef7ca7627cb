/*
 * Builds a rounded window outline in device pixels and maps such a region back to the logical
 * pixels it touches.
 */
#include "core/skin/RoundedShape.h"

#include <QPainterPath>
#include <QtMath>

namespace velunor {

QRegion roundedShape(QSize logical, int cornerDiameter, qreal ratio)
{
    QPainterPath path;
    const qreal radius = cornerDiameter * ratio / 2.0;
    path.addRoundedRect(QRectF(0, 0, qRound(logical.width() * ratio), qRound(logical.height() * ratio)), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

QRegion logicalCover(const QRegion& shape, qreal ratio, QSize logical)
{
    QRegion cover;
    for (const QRect& rect : shape) {
        // Rounding outwards keeps pixels that are only partly touched: at ratio 1.5, device
        // columns 1 to 3 give left 0 and right ceil(4 / 1.5) = 3.
        const int left = qFloor(rect.left() / ratio);
        const int top = qFloor(rect.top() / ratio);
        const int right = qCeil((rect.right() + 1) / ratio);
        const int bottom = qCeil((rect.bottom() + 1) / ratio);
        cover += QRect(left, top, right - left, bottom - top);
    }
    // At a fractional ratio the rounding can reach past the window's edge.
    return cover & QRect(QPoint(0, 0), logical);
}

}  // namespace velunor
