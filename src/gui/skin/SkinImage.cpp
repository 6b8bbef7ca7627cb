#include "gui/skin/SkinImage.h"

namespace velunor {

QColor toQColor(ColorRef color)
{
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

QImage colorKeyed(const QImage& image, ColorRef key)
{
    if (image.isNull())
        return {};
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = qRgb(redOf(key), greenOf(key), blueOf(key)) & RGB_MASK;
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
    return strip.copy(frameIndex * frameWidth, 0, frameWidth, frameHeight);
}

}  // namespace velunor
