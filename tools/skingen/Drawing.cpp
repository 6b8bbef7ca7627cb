/*
 * Basic drawing steps shared by the artwork, all measured in logical pixels. One art scale, held
 * here for the whole program, decides how many device pixels those become, so it must be set
 * before a canvas is made and stay unchanged until the picture is done. Helpers for rims and rules
 * snap to the device grid so that thin lines stay sharp at fractional scales.
 */
#include "Drawing.h"

#include "Fonts.h"
#include "Palette.h"

#include <QFontMetricsF>
#include <QLinearGradient>

namespace skingen {
namespace {

qreal artScale = 1;

}  // namespace

void SetArtScale(qreal scale) { artScale = scale; }

qreal ArtScale() { return artScale; }

int ToDevice(qreal length) { return qRound(length * artScale); }

QPoint ToDevice(QPoint point) { return {ToDevice(point.x()), ToDevice(point.y())}; }

QSize ToDevice(QSize size) { return {ToDevice(size.width()), ToDevice(size.height())}; }

// Position and size are rounded separately, so a size does not depend on where the rectangle lies.
// The right edge can therefore differ from its own rounding: at 1.25, x 2 and width 2 become 3 and
// 3, ending at 6, not 5.
QRect ToDevice(const QRect& rect)
{
    return {ToDevice(rect.x()), ToDevice(rect.y()), ToDevice(rect.width()), ToDevice(rect.height())};
}

// A whole number of device pixels, at least one, given in logical units: 0.8 at scale 1.25, where
// the line is one device pixel wide.
qreal Hairline() { return qMax(1, qRound(artScale)) / artScale; }

// Rounds the edges rather than the size, so rectangles that share an edge still meet.
QRectF Snapped(const QRectF& rect)
{
    const auto snap = [](qreal logical) { return qRound(logical * artScale) / artScale; };
    return QRectF(QPointF(snap(rect.left()), snap(rect.top())), QPointF(snap(rect.right()), snap(rect.bottom())));
}

// A pen is centred on its path, so the path moves in by half a line and the stroke fills whole
// device pixels inside `outer`.
QRectF RimLine(const QRectF& outer)
{
    const qreal half = Hairline() / 2;
    return Snapped(outer).adjusted(half, half, -half, -half);
}

void DrawRule(QPainter& painter, const QRectF& rect, const QBrush& brush)
{
    // The shorter side is replaced by a hairline, whatever its length; a square counts as
    // horizontal.
    QRectF line = Snapped(rect);
    if (rect.width() < rect.height())
        line.setWidth(Hairline());
    else
        line.setHeight(Hairline());
    painter.fillRect(line, brush);
}

void DrawFramedRect(QPainter& painter, const QRectF& outer, qreal radius, const QColor& rim, const QBrush& fill)
{
    painter.save();
    painter.setPen(QPen(rim, Hairline()));
    painter.setBrush(fill);
    painter.drawRoundedRect(RimLine(outer), radius, radius);
    painter.restore();
}

QImage NewCanvas(QSize size, const QColor& fill)
{
    QImage image(ToDevice(size), QImage::Format_RGB32);
    // The pixel ratio lets painters use logical coordinates on the larger image.
    image.setDevicePixelRatio(artScale);
    image.fill(fill);
    return image;
}

void BeginSmooth(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPainterPath RoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void FillWindowBackground(QPainter& painter, const QRectF& rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, palette::kWindowTop);
    gradient.setColorAt(1, palette::kWindowBottom);
    painter.fillRect(rect, gradient);
}

void DrawTitleBar(QPainter& painter, qreal width, qreal height)
{
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, palette::kTitleTop);
    gradient.setColorAt(1, palette::kTitleBottom);
    painter.fillRect(QRectF(0, 0, width, height), gradient);
    DrawRule(painter, QRectF(0, height - 1, width, 1), palette::kTitleRule);
}

void DrawCard(QPainter& painter, const QRectF& rect, const QColor& fill, qreal radius)
{
    DrawFramedRect(painter, rect, radius, palette::kCardBorder, fill);
}

void DrawWell(QPainter& painter, const QRectF& rect, qreal radius)
{
    DrawFramedRect(painter, rect, radius, palette::kWellBorder, palette::kWell);
}

void DrawText(QPainter& painter, const QRectF& rect, int flags, const QString& text, const QFont& font,
              const QColor& colour)
{
    painter.save();
    painter.setFont(FontForText(font, text));
    painter.setPen(colour);
    painter.drawText(rect, flags, text);
    painter.restore();
}

// Picks the font the same way as DrawText, so the measured width matches what is drawn.
qreal TextWidth(const QString& text, const QFont& font)
{
    return QFontMetricsF(FontForText(font, text)).horizontalAdvance(text);
}

}  // namespace skingen
