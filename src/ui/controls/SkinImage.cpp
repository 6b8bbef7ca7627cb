/*
 * Prepares skin bitmaps for painting: colours become Qt's, key-coloured pixels become transparent,
 * and frames are cut from a horizontal strip.
 */
#include "ui/controls/SkinImage.h"

namespace velunor {

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QImage ColorKeyed(const QImage& image, COLORREF key)
{
    if (image.isNull())
        return {};
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off on both sides, so the match depends on red, green and blue alone.
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & RGB_MASK;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] & RGB_MASK) == keyRgb)
                line[x] = 0;
        }
    }
    return keyed;
}

QImage StripFrame(const QImage& strip, int frameIndex, int frameWidth, int frameHeight)
{
    // With frames 30 wide, frame 2 starts at x = 60.
    return strip.copy(frameIndex * frameWidth, 0, frameWidth, frameHeight);
}

}  // namespace velunor
