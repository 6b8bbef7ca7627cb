#include "gui/skin/ShadowedSurface.h"

#include "gui/skin/RoundedCorners.h"
#include "gui/skin/ShadowPicture.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace velunor {

ShadowedSurface::ShadowedSurface(QWidget& owner, const ShadowStyle& shadow)
    : QObject(&owner),
      owner_(owner),
      mainShape_(owner.mask().isEmpty() ? QRegion(owner.rect()) : owner.mask()),
      layout_(shadowedLayout(owner.size(), shadow))
{
    // A widget mask would clip the shadow away: the shape is painted instead, on a clear ground.
    stopCuttingCorners(owner_);
    owner_.setAttribute(Qt::WA_TranslucentBackground);
    owner_.installEventFilter(this);
    const QRegion& shape = mainShape_;
    shadowPicture_ = shadowPicture(makeShadow(layout_.main.width(), layout_.main.height(),
                                              [&](int x, int y) { return shape.contains(QPoint(x, y)); }, shadow));
    owner_.setFixedSize(layout_.surface);
    applyInputArea();
}

void ShadowedSurface::paintUnderlay(QPainter& painter) const
{
    painter.drawImage(layout_.shadowOrigin, shadowPicture_);
    painter.setClipRegion(mainShape_);
}

bool ShadowedSurface::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &owner_ && event->type() == QEvent::Show)
        applyInputArea();
    return false;
}

void ShadowedSurface::applyInputArea()
{
    // The window's own mask, not the widget's: on Wayland it sets the input region only and
    // leaves the painting, shadow included, unclipped.
    if (QWindow* handle = owner_.windowHandle())
        handle->setMask(mainShape_);
}

}  // namespace velunor
