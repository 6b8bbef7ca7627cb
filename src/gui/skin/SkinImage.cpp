/*
 * Turns a key colour into transparency, cuts frames out of strips, and converts between a
 * picture's own pixels and logical pixels by its device pixel ratio.
 */
#include "gui/skin/SkinImage.h"

#include "platform/BitmapResources.h"

#include <QPainter>

namespace velunor {

QImage colorKeyed(const QImage& image, const QColor& key)
{
    if (image.isNull())
        return {};
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off on both sides, so the colour alone decides; a match becomes 0, which is
    // clear black.
    const QRgb keyRgb = key.rgb() & RGB_MASK;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] & RGB_MASK) == keyRgb)
                line[x] = 0;
        }
    }
    return keyed;
}

QImage stripFrame(const QImage& strip, int frameIndex, int frameWidth, int frameHeight)
{
    // Frame 2 of a strip with frames 30 wide starts at column 60.
    return strip.copy(frameIndex * frameWidth, 0, frameWidth, frameHeight);
}

QSize logicalSize(const QImage& image, QSize pixels)
{
    const qreal ratio = image.devicePixelRatio();
    // At ratio 1.5, 45 picture pixels cover 30 logical ones.
    return {qRound(pixels.width() / ratio), qRound(pixels.height() / ratio)};
}

QSize logicalSize(const QImage& image)
{
    return logicalSize(image, image.size());
}

QRectF pixelRect(const QImage& image, const QRectF& logical)
{
    const qreal ratio = image.devicePixelRatio();
    // At ratio 2, a part at x = 10 and 15 wide is read from x = 20, 30 wide.
    return {logical.topLeft() * ratio, logical.size() * ratio};
}

void smoothWhenResampled(QPainter& painter, const QImage& image)
{
    // The device transform's scale, not the device's ratio: a widget rendered into an image of
    // another ratio still reports its own screen's.
    const qreal deviceRatio = painter.deviceTransform().m11();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !isDrawnFor(image, deviceRatio));
}

}  // namespace velunor
