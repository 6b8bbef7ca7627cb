/*
 * Composes the trough and the revealed part of a bar in an off-screen image on each paint, then
 * draws that image on the widget. The public setSkin overloads meet in the private one, which
 * adopts the pictures and then sizes and shows the control. A change of screen ratio goes straight
 * to adoptPictures, so size and visibility stay. Range, value and the alternate flag are plain
 * state that paintEvent reads.
 */
#include "gui/skin/SkinnedProgressBar.h"

#include "platform/BitmapResources.h"
#include "core/skin/ProgressBarLayout.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/SkinAccessibility.h"
#include "gui/skin/SkinImage.h"

#include <QAccessible>
#include <QPainter>

#include <utility>

namespace velunor {

SkinnedProgressBar::SkinnedProgressBar(QWidget* parent) : QWidget(parent)
{
    installSkinAccessibility();
    followScreenRatio(*this, [this] {
        // Pictures given as images have no names to reload from and stay as they are.
        if (bitmaps_ && !isDrawnForScreen(background_.devicePixelRatio(), devicePixelRatioF()))
            adoptPictures(loadPictures(*bitmaps_));
    });
}

bool SkinnedProgressBar::setSkin(Bitmap background, Bitmap bar, std::optional<Bitmap> alternateBar,
                                const QColor& transparent)
{
    const SkinBitmaps bitmaps{background, bar, alternateBar};
    const bool loaded = setSkin(loadPictures(bitmaps), transparent);
    // The private setSkin clears bitmaps_, so the names are stored after it, and only for a skin
    // that loaded.
    if (loaded)
        bitmaps_ = bitmaps;
    return loaded;
}

bool SkinnedProgressBar::setSkin(const QImage& background, const QImage& bar,
                                const QImage& alternateBar, const QColor& transparent)
{
    return setSkin({background, bar, alternateBar}, transparent);
}

SkinnedProgressBar::Pictures SkinnedProgressBar::loadPictures(const SkinBitmaps& bitmaps) const
{
    const qreal ratio = devicePixelRatioF();
    Pictures pictures;
    pictures.background = loadBitmapResource(bitmaps.background, ratio);
    // Each load depends on the one before: without a background no bar is loaded, and without a
    // bar no alternate. A missing alternate does not make setSkin fail.
    pictures.bar = pictures.background.isNull() ? QImage() : loadBitmapResource(bitmaps.bar, ratio);
    if (!pictures.bar.isNull() && bitmaps.alternateBar)
        pictures.alternateBar = loadBitmapResource(*bitmaps.alternateBar, ratio);
    return pictures;
}

bool SkinnedProgressBar::setSkin(const Pictures& pictures, const QColor& transparent)
{
    bitmaps_.reset();
    // Must precede adoptPictures, which keys the bars with this colour.
    transparent_ = transparent;
    adoptPictures(pictures);
    // A null bar_ also covers a missing background, since adoptPictures drops the bar without one.
    // The old pictures are gone by then, so paintEvent draws nothing until a skin loads.
    if (bar_.isNull())
        return false;
    resize(logicalSize(background_));
    show();
    return true;
}

void SkinnedProgressBar::adoptPictures(const Pictures& pictures)
{
    background_ = pictures.background;
    bar_ = background_.isNull() ? QImage() : colorKeyed(pictures.bar, transparent_);
    alternateBar_ = bar_.isNull() ? QImage() : colorKeyed(pictures.alternateBar, transparent_);
    update();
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

void SkinnedProgressBar::setValue(int value)
{
    // Stored as given, without clamping to the range, and before the accessibility event, so that
    // a listener asking back reads the new value. Setting the same value again sends no event.
    const int previous = std::exchange(position_, value);
    update();
    if (previous != value) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
}

void SkinnedProgressBar::paintEvent(QPaintEvent*)
{
    const auto layout = layOutProgressBar(width(), position_, lower_, upper_);
    if (!layout || background_.isNull() || bar_.isNull())
        return;
    // Composed at the pictures' own resolution, in logical pixels.
    const qreal ratio = background_.devicePixelRatio();
    // A 200 by 20 control at ratio 1.5 gets a 300 by 30 image. Setting the ratio on the image
    // before painting lets the drawing below keep to logical coordinates.
    QImage composition(size() * ratio, QImage::Format_RGB32);
    composition.setDevicePixelRatio(ratio);
    composition.fill(Qt::black);
    {
        // The inner block ends this painter before the composition is drawn on the widget.
        QPainter composer(&composition);
        composer.drawImage(QPoint(0, 0), background_, pixelRect(background_, rect()));
        // Without an alternate picture the flag changes nothing.
        const QImage& bar = useAlternate_ && !alternateBar_.isNull() ? alternateBar_ : bar_;
        constexpr int cap = ProgressBarLayout::kCapWidth;
        // The bar's left cap is drawn even when the body has no width. The body is cut from the
        // bar at bodySourceX but placed right after the cap, so its source and target positions
        // can differ.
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
