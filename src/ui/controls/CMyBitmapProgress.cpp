/*
 * Composes a progress bar off screen, background first, then a fixed-width left cap and a body of
 * varying length, and copies the result to the widget in one go. The setters only store values and
 * ask for a repaint; the lengths are worked out anew in paintEvent by LayOutProgressBar. Nothing
 * is painted until SetSkin has been given a background and a bar.
 */
#include "ui/controls/CMyBitmapProgress.h"

#include "platform/BitmapResources.h"
#include "ui/controls/ProgressBarLayout.h"
#include "ui/controls/SkinImage.h"

#include <QPainter>

namespace velunor {

CMyBitmapProgress::CMyBitmapProgress(QWidget* parent) : QWidget(parent) {}

bool CMyBitmapProgress::SetSkin(int backgroundId, int barId, int alternateBarId,
                                COLORREF transparent)
{
    const QImage background = LoadBitmapResource(backgroundId);
    // Each picture is loaded only if the one before it was, and an alternate id of 0 means there
    // is none.
    const QImage bar = background.isNull() ? QImage() : LoadBitmapResource(barId);
    const QImage alternate =
        bar.isNull() || alternateBarId == 0 ? QImage() : LoadBitmapResource(alternateBarId);
    return SetSkin(background, bar, alternate, transparent);
}

bool CMyBitmapProgress::SetSkin(const QImage& background, const QImage& bar,
                                const QImage& alternateBar, COLORREF transparent)
{
    background_ = background;
    // Only the bars are colour-keyed, so the background shows through them. A null background
    // drops both bars too, which stops painting even if an earlier skin had loaded.
    bar_ = background.isNull() ? QImage() : ColorKeyed(bar, transparent);
    alternateBar_ = bar_.isNull() ? QImage() : ColorKeyed(alternateBar, transparent);
    update();
    if (bar_.isNull())
        return false;
    resize(background_.size());
    show();
    return true;
}

void CMyBitmapProgress::UseAlternateBar(bool use)
{
    useAlternate_ = use;
    update();
}

void CMyBitmapProgress::SetRange(int lower, int upper)
{
    lower_ = lower;
    upper_ = upper;
    update();
}

int CMyBitmapProgress::SetPos(int position)
{
    const int previous = position_;
    position_ = position;
    update();
    return previous;
}

void CMyBitmapProgress::paintEvent(QPaintEvent*)
{
    const auto layout = LayOutProgressBar(width(), position_, lower_, upper_);
    if (!layout || background_.isNull() || bar_.isNull())
        return;
    QImage composition(size(), QImage::Format_RGB32);
    // Any part of the widget the background does not reach stays black.
    composition.fill(Qt::black);
    {
        // The block ends this painter before the finished image is drawn to the widget.
        QPainter composer(&composition);
        composer.drawImage(QPoint(0, 0), background_, rect());
        // Without an alternate picture the flag changes nothing.
        const QImage& bar = useAlternate_ && !alternateBar_.isNull() ? alternateBar_ : bar_;
        constexpr int cap = ProgressBarLayout::kCapWidth;
        composer.drawImage(QPoint(0, 0), bar, QRect(0, 0, cap, height()));
        // The cap is drawn even when the body is empty. The body follows it on screen but is cut
        // from bodySourceX, which the layout chooses.
        if (layout->bodyWidth > 0)
            composer.drawImage(QPoint(cap, 0), bar,
                               QRect(layout->bodySourceX, 0, layout->bodyWidth, height()));
    }
    QPainter(this).drawImage(QPoint(0, 0), composition);
}

}  // namespace velunor
