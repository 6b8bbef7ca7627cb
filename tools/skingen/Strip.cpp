/*
 * Pastes separately painted frames side by side into one strip, each at its index times the cell
 * width in device pixels. Keyed strips take the same path with one step before pasting. The drawer
 * paints on a host-coloured canvas and returns a shape, which ApplyColourKey then uses on that
 * frame.
 */
#include "Strip.h"

#include "ColourKey.h"
#include "Drawing.h"

namespace skingen {

QImage MakeStrip(QSize frame, int count, const FramePicture& picture)
{
    const QSize cell = ToDevice(frame);
    QImage strip(cell.width() * count, cell.height(), QImage::Format_RGB32);
    {
        QPainter painter(&strip);
        for (int index = 0; index < count; ++index) {
            QImage pixels = picture(index);
            pixels.setDevicePixelRatio(1);  // pasted pixel for pixel
            painter.drawImage(index * cell.width(), 0, pixels);
        }
    }
    // Set only after pasting, because the offsets above are device pixels and a ratio would make
    // the painter scale them.
    strip.setDevicePixelRatio(ArtScale());
    return strip;
}

QImage MakeKeyedStrip(QSize frame, int count, const QColor& host, const QColor& key,
                      const FrameDrawer& draw)
{
    return MakeStrip(frame, count, [&](int index) {
        QImage cell = NewCanvas(frame, host);
        QPainterPath shape;
        {
            // This painter must end before ApplyColourKey changes the same pixels.
            QPainter painter(&cell);
            BeginSmooth(painter);
            shape = draw(painter, index);
        }
        ApplyColourKey(cell, shape, key);
        return cell;
    });
}

}  // namespace skingen
