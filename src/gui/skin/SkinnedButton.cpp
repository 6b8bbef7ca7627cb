#include "gui/skin/SkinnedButton.h"

#include "platform/BitmapResources.h"
#include "gui/skin/SkinImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace velunor {

namespace {
constexpr int kPlainFrames = 4;
constexpr int kCheckedFrames = 8;
}  // namespace

SkinnedButton::SkinnedButton(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

bool SkinnedButton::setSkin(int bitmapId, ColorRef transparent, bool hasCheckedFrames, bool visible)
{
    return setSkin(loadBitmapResource(bitmapId), transparent, hasCheckedFrames, visible);
}

bool SkinnedButton::setSkin(const QImage& strip, ColorRef transparent, bool hasCheckedFrames,
                              bool visible)
{
    skin_ = QImage();
    if (strip.isNull()) {
        update();
        return false;
    }
    hasCheckedFrames_ = hasCheckedFrames;
    // Columns left over by the integer division are never shown.
    frameWidth_ = strip.width() / (hasCheckedFrames ? kCheckedFrames : kPlainFrames);
    frameHeight_ = strip.height();
    skin_ = colorKeyed(strip, transparent);
    resize(cellSize());
    raise();
    if (visible)
        QWidget::show();
    update();
    return true;
}

void SkinnedButton::setChecked(bool checked)
{
    checked_ = checked;
    update();
}

void SkinnedButton::setTextColors(ColorRef normal, ColorRef disabled)
{
    normalTextColor_ = normal;
    disabledTextColor_ = disabled;
}

QSize SkinnedButton::cellSize() const
{
    return logicalSize(skin_, {frameWidth_, frameHeight_});
}

int SkinnedButton::frameIndex() const
{
    return buttonFrameIndex(mouse_.state(), isEnabled(), hasCheckedFrames_, checked_);
}

void SkinnedButton::paintEvent(QPaintEvent*)
{
    if (skin_.isNull())
        return;
    QPainter painter(this);
    smoothWhenResampled(painter, skin_);
    painter.drawImage(QPoint(0, 0), skin_,
                      QRect(frameIndex() * frameWidth_, 0, frameWidth_, frameHeight_));
}

void SkinnedButton::mouseMoveEvent(QMouseEvent* event)
{
    // The pointer is not captured in spirit: leaving while pressed counts as leaving.
    if (rect().contains(event->position().toPoint())) {
        mouse_.pointerMoved();
    } else if (mouse_.state() != ButtonState::Normal) {
        mouse_.pointerLeft();
    }
    update();
}

void SkinnedButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mouse_.pressed();
    update();
}

void SkinnedButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void SkinnedButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    if (mouse_.releaseClicks(inside)) {
        // The owner's handler may close the window.
        QPointer<SkinnedButton> alive(this);
        emit clicked();
        if (!alive)
            return;
    }
    mouse_.released(inside);
    update();
}

void SkinnedButton::leaveEvent(QEvent*)
{
    // Disabling the button tells it the pointer left; its state is kept for re-enabling.
    if (!isEnabled())
        return;
    mouse_.pointerLeft();
    update();
}

void SkinnedButton::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void SkinnedButton::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

void SkinnedButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

}  // namespace velunor
