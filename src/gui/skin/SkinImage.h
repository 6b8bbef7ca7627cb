#pragma once
// Skin strips as images: colour-key drawing and the two kinds of pixels a
// skin picture is measured in. A picture drawn for a device pixel ratio has more pixels than the
// logical pixels it covers; windows are laid out in logical pixels, pictures are cut in their own.
#include <QColor>
#include <QImage>

class QPainter;

namespace velunor {

// A copy of the image in which every pixel equal to the key is fully transparent, so that
// drawing it leaves those pixels of the surface as they were.
QImage colorKeyed(const QImage& image, const QColor& key);

// One frame of a horizontal strip of equal-width frames, measured in the strip's own pixels.
QImage stripFrame(const QImage& strip, int frameIndex, int frameWidth, int frameHeight);

// `pixels` of `image` in the logical pixels they cover on screen.
QSize logicalSize(const QImage& image, QSize pixels);
// The whole picture's logical size.
QSize logicalSize(const QImage& image);
// A place given in logical pixels, in the pixels of `image`: the source of a part to draw.
QRectF pixelRect(const QImage& image, const QRectF& logical);

// Lets the painter smooth `image` when it is drawn for another device pixel ratio than the
// painter's (a screen between two drawn sets). At its own ratio a picture is copied pixel for
// pixel and stays crisp.
void smoothWhenResampled(QPainter& painter, const QImage& image);

}  // namespace velunor
