// The application icon: the product's clock mark on a rounded tile, with transparency.
#include "Catalogue.h"
#include "Drawing.h"
#include "Icons.h"

#include <QLinearGradient>

namespace skingen {
namespace {

QImage DrawAppIcon()
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    BeginSmooth(painter);
    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, QColor(62, 66, 74));
    tile.setColorAt(1, QColor(30, 32, 37));
    painter.setPen(QPen(QColor(90, 95, 104), 3));
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(10, 10, 236, 236), 52, 52);
    DrawClockMark(painter, QRectF(36, 36, 184, 184));
    return image;
}

}  // namespace

void AddIconArt(Catalogue& catalogue)
{
    catalogue.push_back({128, "application icon (with alpha)", DrawAppIcon});
}

}  // namespace skingen
