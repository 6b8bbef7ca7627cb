#pragma once
// A coarse world map (equirectangular, longitude -170..190, latitude 84..-58), drawn as a grid of
// dots or as a thin outline: the backdrop of the signal panels and the settings pages.
#include <QColor>
#include <QPainter>
#include <QRectF>

namespace skingen {

// Dots of `dotRadius` every `spacing` pixels over the land parts of the map stretched to `area`.
void DrawDottedWorldMap(QPainter& painter, const QRectF& area, qreal spacing, qreal dotRadius,
                        const QColor& colour);

// The coastlines of the map stretched to `area`, as a thin stroke.
void DrawWorldOutline(QPainter& painter, const QRectF& area, const QColor& colour, qreal width);

}  // namespace skingen
