/*
 * Works on the pixels of finished pictures, either cutting a shape out with a key colour or
 * removing one exact colour. Both walk the rows as 32-bit pixels, so images must be in such a
 * format.
 */
#include "ColourKey.h"

#include <QPainter>

namespace skingen {
namespace {

// Steps towards the middle of the range, so no channel can wrap: pure blue (0, 0, 255) becomes (1,
// 1, 254).
int NudgeChannel(int value) { return value > 127 ? value - 1 : value + 1; }

QRgb Nudged(QRgb pixel)
{
    return qRgb(NudgeChannel(qRed(pixel)), NudgeChannel(qGreen(pixel)), NudgeChannel(qBlue(pixel)));
}

}  // namespace

void ApplyColourKey(QImage& image, const QPainterPath& shape, const QColor& key)
{
    QImage coverage(image.size(), QImage::Format_Grayscale8);
    coverage.setDevicePixelRatio(image.devicePixelRatio());  // the shape is given in 1x pixels
    coverage.fill(0);
    {
        // The block ends the painter before the coverage is read.
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape, Qt::white);
    }
    const QRgb keyRgb = key.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* covered = coverage.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // Only zero coverage counts as outside. The comparison masks out the alpha byte, which
            // carries no colour.
            if (covered[x] == 0)
                row[x] = keyRgb;
            else if ((row[x] & 0xffffff) == (keyRgb & 0xffffff))
                row[x] = Nudged(row[x]);
        }
    }
}

void AvoidColour(QImage& image, const QColor& colour)
{
    const QRgb avoided = colour.rgb() & 0xffffff;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xffffff) == avoided)
                row[x] = Nudged(row[x]);
        }
    }
}

}  // namespace skingen
