#pragma once
// Skin strips as images: loading by resource id, colour-key drawing and colour conversion.
#include "platform/ColorRef.h"

#include <QColor>
#include <QImage>

class QPainter;

namespace velunor {

QColor toQColor(ColorRef color);

// A copy of the image in which every pixel equal to the key is fully transparent, so that
// drawing it leaves those pixels of the surface as they were.
QImage colorKeyed(const QImage& image, ColorRef key);

// One frame of a horizontal strip of equal-width frames.
QImage stripFrame(const QImage& strip, int frameIndex, int frameWidth, int frameHeight);

}  // namespace velunor
