/*
 * Paints a button from a strip of equally wide frames and turns mouse events into clicks. The
 * mouse handlers feed mouse_, whose state, together with the enabled and checked flags, selects
 * the frame that paintEvent copies. SetSkin must succeed before anything is drawn; until then the
 * button has no picture.
 */
#include "ui/controls/CMyBitmapButton.h"

#include "platform/BitmapResources.h"
#include "ui/controls/SkinImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace velunor {

namespace {
constexpr int kPlainFrames = 4;
constexpr int kCheckedFrames = 8;
}  // namespace

CMyBitmapButton::CMyBitmapButton(QWidget* parent) : QWidget(parent)
{
    // Moves must arrive with no button held, or hover would not show.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

bool CMyBitmapButton::SetSkin(int bitmapId, COLORREF transparent, bool hasCheckedFrames, bool show)
{
    return SetSkin(LoadBitmapResource(bitmapId), transparent, hasCheckedFrames, show);
}

bool CMyBitmapButton::SetSkin(const QImage& strip, COLORREF transparent, bool hasCheckedFrames,
                              bool show)
{
    // Dropped first, so that a missing strip leaves a button that paints nothing rather than the
    // old face.
    skin_ = QImage();
    if (strip.isNull()) {
        update();
        return false;
    }
    hasCheckedFrames_ = hasCheckedFrames;
    // Columns left over by the integer division are never shown.
    frameWidth_ = strip.width() / (hasCheckedFrames ? kCheckedFrames : kPlainFrames);
    frameHeight_ = strip.height();
    skin_ = ColorKeyed(strip, transparent);
    resize(frameWidth_, frameHeight_);
    raise();
    // The parameter hides the method of the same name, hence the qualifier; false leaves the
    // visibility as it is.
    if (show)
        QWidget::show();
    update();
    return true;
}

void CMyBitmapButton::SetChecked(bool checked)
{
    checked_ = checked;
    update();
}

void CMyBitmapButton::SetTextColors(COLORREF normal, COLORREF disabled)
{
    normalTextColor_ = normal;
    disabledTextColor_ = disabled;
}

int CMyBitmapButton::FrameIndex() const
{
    return ButtonFrameIndex(mouse_.State(), isEnabled(), hasCheckedFrames_, checked_);
}

void CMyBitmapButton::paintEvent(QPaintEvent*)
{
    if (skin_.isNull())
        return;
    QPainter painter(this);
    // At 25 pixels a frame, Pressed (3) is copied from x = 75.
    painter.drawImage(QPoint(0, 0), skin_,
                      QRect(FrameIndex() * frameWidth_, 0, frameWidth_, frameHeight_));
}

void CMyBitmapButton::mouseMoveEvent(QMouseEvent* event)
{
    // The pointer is not captured in spirit: leaving while pressed counts as leaving.
    if (rect().contains(event->position().toPoint())) {
        mouse_.PointerMoved();
    } else if (mouse_.State() != ButtonState::Normal) {
        mouse_.PointerLeft();
    }
    update();
}

void CMyBitmapButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mouse_.Pressed();
    update();
}

void CMyBitmapButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports the second press of a quick pair as a double click; treated as a press, it can
    // yield a second click.
    mousePressEvent(event);
}

void CMyBitmapButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    // Asked before Released(), which overwrites the pressed state this test needs.
    if (mouse_.ReleaseClicks(inside)) {
        // The owner's handler may close the window.
        QPointer<CMyBitmapButton> alive(this);
        emit clicked();
        // If the handler destroyed the button, mouse_ is gone too.
        if (!alive)
            return;
    }
    mouse_.Released(inside);
    update();
}

void CMyBitmapButton::leaveEvent(QEvent*)
{
    // Disabling the button tells it the pointer left; its state is kept for re-enabling.
    if (!isEnabled())
        return;
    mouse_.PointerLeft();
    update();
}

void CMyBitmapButton::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void CMyBitmapButton::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

void CMyBitmapButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

}  // namespace velunor
