#include "gui/skin/SkinnedProgressBar.h"

#include "platform/BitmapResources.h"
#include "core/skin/ProgressBarLayout.h"
#include "gui/skin/SkinImage.h"

#include <QPainter>

namespace velunor {

SkinnedProgressBar::SkinnedProgressBar(QWidget* parent) : QWidget(parent) {}

bool SkinnedProgressBar::setSkin(int backgroundId, int barId, int alternateBarId,
                                ColorRef transparent)
{
    const QImage background = loadBitmapResource(backgroundId);
    const QImage bar = background.isNull() ? QImage() : loadBitmapResource(barId);
    const QImage alternate =
        bar.isNull() || alternateBarId == 0 ? QImage() : loadBitmapResource(alternateBarId);
    return setSkin(background, bar, alternate, transparent);
}

bool SkinnedProgressBar::setSkin(const QImage& background, const QImage& bar,
                                const QImage& alternateBar, ColorRef transparent)
{
    background_ = background;
    bar_ = background.isNull() ? QImage() : colorKeyed(bar, transparent);
    alternateBar_ = bar_.isNull() ? QImage() : colorKeyed(alternateBar, transparent);
    update();
    if (bar_.isNull())
        return false;
    resize(logicalSize(background_));
    show();
    return true;
}

void SkinnedProgressBar::useAlternateBar(bool use)
{
    useAlternate_ = use;
    update();
}

void SkinnedProgressBar::setRange(int lower, int upper)
{
    lower_ = lower;
    upper_ = upper;
    update();
}

int SkinnedProgressBar::setPos(int position)
{
    const int previous = position_;
    position_ = position;
    update();
    return previous;
}

void SkinnedProgressBar::paintEvent(QPaintEvent*)
{
    const auto layout = layOutProgressBar(width(), position_, lower_, upper_);
    if (!layout || background_.isNull() || bar_.isNull())
        return;
    // Composed at the pictures' own resolution, in logical pixels.
    const qreal ratio = background_.devicePixelRatio();
    QImage composition(size() * ratio, QImage::Format_RGB32);
    composition.setDevicePixelRatio(ratio);
    composition.fill(Qt::black);
    {
        QPainter composer(&composition);
        composer.drawImage(QPoint(0, 0), background_, pixelRect(background_, rect()));
        // Without an alternate picture the flag changes nothing.
        const QImage& bar = useAlternate_ && !alternateBar_.isNull() ? alternateBar_ : bar_;
        constexpr int cap = ProgressBarLayout::kCapWidth;
        composer.drawImage(QPointF(0, 0), bar, pixelRect(bar, QRectF(0, 0, cap, height())));
        if (layout->bodyWidth > 0)
            composer.drawImage(QPointF(cap, 0), bar,
                               pixelRect(bar, QRectF(layout->bodySourceX, 0, layout->bodyWidth, height())));
    }
    QPainter painter(this);
    smoothWhenResampled(painter, composition);
    painter.drawImage(QPoint(0, 0), composition);
}

}  // namespace velunor
