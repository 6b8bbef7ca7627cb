#pragma once
// The application icon, drawn at any size from one set of shapes (bitmap 128 and the desktop's
// icon theme).
#include <QImage>
#include <QPainter>

namespace skingen {

// Paints the icon onto the square (0, 0, side, side); any paint device, raster or vector.
void PaintAppIcon(QPainter& painter, qreal side);

// The icon drawn at side x side pixels, with transparency.
QImage DrawAppIcon(int side);

}  // namespace skingen
