#pragma once
// Small line icons, drawn into a square and scaled to it, in one stroke weight family.
#include <QColor>
#include <QPainter>
#include <QRectF>

namespace skingen {

// The product's mark: a round clock face with a blue second hand (title bars and the icon).
void DrawClockMark(QPainter& painter, const QRectF& box);
void DrawGear(QPainter& painter, const QRectF& box, const QColor& colour);
void DrawMinimizeBar(QPainter& painter, const QRectF& box, const QColor& colour);
void DrawCross(QPainter& painter, const QRectF& box, const QColor& colour);
void DrawQuestionMark(QPainter& painter, const QRectF& box, const QColor& colour);
void DrawCircularArrow(QPainter& painter, const QRectF& box, const QColor& colour);
void DrawSyncArrows(QPainter& painter, const QRectF& box, const QColor& colour);
void DrawWarningTriangle(QPainter& painter, const QRectF& box);
void DrawSignalWaves(QPainter& painter, const QRectF& box, const QColor& colour);
void DrawCheckMark(QPainter& painter, const QRectF& box, const QColor& colour, qreal strokeWidth);
void DrawChevronDown(QPainter& painter, const QRectF& box, const QColor& colour);
void DrawGlobe(QPainter& painter, const QRectF& box, const QColor& colour);
void DrawInfoBulb(QPainter& painter, const QRectF& box, const QColor& colour);

}  // namespace skingen
