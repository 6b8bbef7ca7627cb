// The main window's progress bar: the trough and the normal and warning bars. The control reveals
// a bar from the left: its columns 0 to 4 are the left cap, the rest slides out behind it, so the
// bars are uniform along their length between the two rounded ends.
#include "Catalogue.h"
#include "ColourKey.h"
#include "Drawing.h"
#include "MainWindowArt.h"
#include "Palette.h"

#include <QLinearGradient>

namespace skingen {
namespace {

const QRectF kBarShape(1, 1, 243, 11);
// The rounded ends stay within the five columns of the left cap and their mirror on the right.
constexpr qreal kBarRadius = 4;

QImage DrawTrough()
{
    const QColor host = MainBackgroundColourAt(kMainProgressBar.center());
    QImage image = NewCanvas(kMainProgressBar.size(), host);
    QPainter painter(&image);
    BeginSmooth(painter);
    QLinearGradient fill(0, 0, 0, 13);
    fill.setColorAt(0, QColor(22, 23, 27));
    fill.setColorAt(1, QColor(36, 38, 43));
    DrawFramedRect(painter, QRectF(QPointF(0, 0), QSizeF(kMainProgressBar.size())), 6, palette::kCardBorder, fill);
    return image;
}

QImage DrawBar(const QColor& light, const QColor& dark)
{
    QImage image = NewCanvas(kMainProgressBar.size(), palette::kKeyWhite);
    QPainterPath shape;
    {
        QPainter painter(&image);
        BeginSmooth(painter);
        // Edge pixels blend with the trough they are drawn over.
        painter.fillRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()), QColor(28, 30, 34));
        shape = RoundedRect(kBarShape, kBarRadius);
        QLinearGradient fill(0, kBarShape.top(), 0, kBarShape.bottom());
        fill.setColorAt(0, light);
        fill.setColorAt(1, dark);
        painter.fillPath(shape, fill);
        painter.setClipPath(shape);
        DrawRule(painter, QRectF(0, 1, kMainProgressBar.width(), 1), QColor(255, 255, 255, 70));
    }
    ApplyColourKey(image, shape, palette::kKeyWhite);
    return image;
}

}  // namespace

void AddProgressArt(Catalogue& catalogue)
{
    catalogue.push_back({147, "ProgressTrough", {245, 13}, 1, 0, "progress trough", DrawTrough});
    catalogue.push_back({148, "ProgressBar", {245, 13}, 1, 0, "progress bar (key white)", [] { return DrawBar(palette::kAccentLight, palette::kAccentDark); }});
    catalogue.push_back({149, "ProgressWarningBar", {245, 13}, 1, 0, "warning bar (key white)", [] { return DrawBar(QColor(236, 110, 98), QColor(170, 46, 40)); }});
}

}  // namespace skingen
