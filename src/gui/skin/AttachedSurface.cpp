#include "gui/skin/AttachedSurface.h"

#include "gui/skin/ShadowPicture.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace velunor {
namespace {

QRect rightHalf(const QRect& rect)
{
    return QRect(rect.left() + rect.width() / 2, rect.top(), rect.width() - rect.width() / 2, rect.height());
}

}  // namespace

AttachedSurface::AttachedSurface(QWidget& owner, const ShadowStyle& shadow)
    : QObject(&owner),
      owner_(owner),
      mainSize_(owner.size()),
      mainShape_(owner.mask().isEmpty() ? QRegion(owner.rect()) : owner.mask()),
      shadow_(shadow)
{
    // A widget mask would clip the shadow away: the shape is painted instead, on a clear ground.
    owner_.clearMask();
    owner_.setAttribute(Qt::WA_TranslucentBackground);
    owner_.installEventFilter(this);
    relayout();
}

void AttachedSurface::attach(QWidget& panel)
{
    panel_ = &panel;
    const bool shown = !panel.isHidden();
    panel.setParent(&owner_, Qt::Widget);
    // Where the two meet, their rounded corners would leave notches: square ones join.
    if (!panel.mask().isEmpty())
        panel.setMask(panel.mask() + QRect(0, 0, panel.width() / 2, panel.height()));
    panel.setVisible(shown);
    panel.installEventFilter(this);
    relayout();
}

void AttachedSurface::paintUnderlay(QPainter& painter) const
{
    painter.drawImage(layout_.shadowOrigin, shadowPicture_);
    painter.setClipRegion(panelShown() ? mainShape_ + rightHalf(layout_.main) : mainShape_);
}

bool AttachedSurface::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == panel_ && (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize))
        relayout();
    else if (watched == &owner_ && type == QEvent::Show)
        applyInputArea();
    return false;
}

bool AttachedSurface::panelShown() const
{
    return panel_ && !panel_->isHidden();
}

void AttachedSurface::relayout()
{
    const bool withPanel = panelShown();
    layout_ = attachedLayout(mainSize_, withPanel ? std::optional(panel_->size()) : std::nullopt, shadow_);
    inputArea_ = withPanel ? mainShape_ + rightHalf(layout_.main) : mainShape_;
    if (withPanel) {
        panel_->move(layout_.panel.topLeft());
        const QRegion panelShape = panel_->mask().isEmpty() ? QRegion(panel_->rect()) : panel_->mask();
        inputArea_ += panelShape.translated(layout_.panel.topLeft());
    }
    const QRegion& shape = inputArea_;
    shadowPicture_ = shadowPicture(makeShadow(layout_.shape.width(), layout_.shape.height(),
                                              [&](int x, int y) { return shape.contains(QPoint(x, y)); }, shadow_));
    owner_.setFixedSize(layout_.surface);
    applyInputArea();
    owner_.update();
}

void AttachedSurface::applyInputArea()
{
    // The window's own mask, not the widget's: on Wayland it sets the input region only and
    // leaves the painting, shadow included, unclipped.
    if (QWindow* handle = owner_.windowHandle())
        handle->setMask(inputArea_);
}

}  // namespace velunor
