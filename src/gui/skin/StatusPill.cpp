/*
 * Paints the pill in layers, each over the last: rim and fill, a faint halo, the solid dot, then
 * the words. It keeps no state and restores the painter's own settings at the end.
 */
#include "gui/skin/StatusPill.h"

#include "core/skin/SkinPalette.h"

#include <QFont>
#include <algorithm>
#include <QPainter>

namespace velunor {
namespace {

const QColor kRim = palette::kCardBorder;
const QColor kFill(50, 52, 57);
const QColor kText = palette::kText;
constexpr qreal kDotRadius = 3.5;
constexpr qreal kHaloRadius = 6;

}  // namespace

void drawStatusPill(QPainter& painter, const QRectF& rect, const QColor& dot, const QString& text, int pixelSize)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Fully round ends up to a height of 25, then a fixed corner: height 20 gives 10, height 40
    // gives 12.5.
    const qreal radius = std::min(rect.height() / 2, 12.5);
    painter.setPen(QPen(kRim, 1));
    painter.setBrush(kFill);
    // The half-pixel inset keeps the one-pixel rim inside rect and on whole pixels.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    const QPointF centre(rect.left() + 14, rect.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(dot.red(), dot.green(), dot.blue(), 60));
    painter.drawEllipse(centre, kHaloRadius, kHaloRadius);
    painter.setBrush(dot);
    painter.drawEllipse(centre, kDotRadius, kDotRadius);

    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(kText);
    // The halo ends at 14 + 6 = 20 from the left, so the words start 4 pixels after it.
    painter.drawText(rect.adjusted(24, 2, -8, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.restore();
}

}  // namespace velunor
