// The application icon: the product's clock mark on a rounded tile, with transparency.
#include "IconArt.h"

#include "Catalogue.h"
#include "Drawing.h"
#include "Icons.h"

#include <QLinearGradient>

namespace skingen {
namespace {

// The shapes are laid out on this grid and scaled to the size asked for.
constexpr qreal kDesignSide = 256;

}  // namespace

void PaintAppIcon(QPainter& painter, qreal side)
{
    painter.save();
    painter.scale(side / kDesignSide, side / kDesignSide);
    QLinearGradient tile(0, 0, 0, kDesignSide);
    tile.setColorAt(0, QColor(62, 66, 74));
    tile.setColorAt(1, QColor(30, 32, 37));
    painter.setPen(QPen(QColor(90, 95, 104), 3));
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(10, 10, 236, 236), 52, 52);
    DrawClockMark(painter, QRectF(36, 36, 184, 184));
    painter.restore();
}

QImage DrawAppIcon(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    BeginSmooth(painter);
    PaintAppIcon(painter, side);
    return image;
}

void AddIconArt(Catalogue& catalogue)
{
    catalogue.push_back({128, "AppIcon", {256, 256}, 1, 0, "application icon (with alpha)", [] { return DrawAppIcon(256); }, false});
}

}  // namespace skingen
