#include "Drawing.h"

#include "Fonts.h"
#include "Palette.h"

#include <QFontMetricsF>
#include <QLinearGradient>

namespace skingen {

QImage NewCanvas(QSize size, const QColor& fill)
{
    QImage image(size, QImage::Format_RGB32);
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
    painter.fillRect(QRectF(0, height - 1, width, 1), palette::kTitleRule);
}

void DrawCard(QPainter& painter, const QRectF& rect, const QColor& fill, qreal radius)
{
    painter.save();
    painter.setPen(QPen(palette::kCardBorder, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

void DrawWell(QPainter& painter, const QRectF& rect, qreal radius)
{
    painter.save();
    painter.setPen(QPen(palette::kWellBorder, 1));
    painter.setBrush(palette::kWell);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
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

qreal TextWidth(const QString& text, const QFont& font)
{
    return QFontMetricsF(FontForText(font, text)).horizontalAdvance(text);
}

}  // namespace skingen
