#include "Strip.h"

#include "ColourKey.h"
#include "Drawing.h"

namespace skingen {

QImage MakeKeyedStrip(QSize frame, int count, const QColor& host, const QColor& key,
                      const FrameDrawer& draw)
{
    QImage strip = NewCanvas(QSize(frame.width() * count, frame.height()), key);
    QPainter stripPainter(&strip);
    for (int index = 0; index < count; ++index) {
        QImage cell = NewCanvas(frame, host);
        QPainterPath shape;
        {
            QPainter painter(&cell);
            BeginSmooth(painter);
            shape = draw(painter, index);
        }
        ApplyColourKey(cell, shape, key);
        stripPainter.drawImage(index * frame.width(), 0, cell);
    }
    return strip;
}

}  // namespace skingen
