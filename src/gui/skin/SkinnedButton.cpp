#include "gui/skin/SkinnedButton.h"

#include "platform/BitmapResources.h"
#include "gui/skin/EnterKey.h"
#include "gui/skin/FocusCue.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/SkinAccessibility.h"
#include "gui/skin/SkinImage.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace velunor {

namespace {
constexpr int kPlainFrames = 4;
constexpr int kCheckedFrames = 8;
// The focus mark keeps clear of a push button's rounded border. A face too low for that (the
// server page's buttons, 18 pixels) takes it on the border ring, clear of the caption; a check
// box is too small for either, so its mark runs round the box itself.
constexpr int kPushButtonCueInset = 3;
constexpr int kLowFaceHeight = 20;
constexpr int kLowFaceCueInset = 1;
}  // namespace

SkinnedButton::SkinnedButton(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Never by the mouse, so that a click leaves the focus, and with it every face, as it was.
    setFocusPolicy(Qt::TabFocus);
    installSkinAccessibility();
    followScreenRatio(*this, skinBitmap_, skin_, [this](const QImage& strip) { adoptStrip(strip); });
}

bool SkinnedButton::setSkin(Bitmap bitmap, const QColor& transparent, bool hasCheckedFrames, bool visible)
{
    const bool loaded =
        setSkin(loadBitmapResource(bitmap, devicePixelRatioF()), transparent, hasCheckedFrames, visible);
    skinBitmap_ = loaded ? std::optional(bitmap) : std::nullopt;
    return loaded;
}

bool SkinnedButton::setSkin(const QImage& strip, const QColor& transparent, bool hasCheckedFrames,
                              bool visible)
{
    skin_ = QImage();
    skinBitmap_.reset();
    if (strip.isNull()) {
        update();
        return false;
    }
    hasCheckedFrames_ = hasCheckedFrames;
    transparent_ = transparent;
    adoptStrip(strip);
    resize(cellSize());
    raise();
    if (visible)
        QWidget::show();
    update();
    return true;
}

void SkinnedButton::setChecked(bool checked)
{
    if (checked == checked_)
        return;
    checked_ = checked;
    update();
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void SkinnedButton::setTextColors(const QColor& normal, const QColor& disabled)
{
    normalTextColor_ = normal;
    disabledTextColor_ = disabled;
}

void SkinnedButton::adoptStrip(const QImage& strip)
{
    // Columns left over by the integer division are never shown.
    frameWidth_ = strip.width() / (hasCheckedFrames_ ? kCheckedFrames : kPlainFrames);
    frameHeight_ = strip.height();
    skin_ = colorKeyed(strip, transparent_);
    update();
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
    const QRect face(frameIndex() * frameWidth_, 0, frameWidth_, frameHeight_);
    painter.drawImage(QPoint(0, 0), skin_, face);
    if (isFocusCueShown())
        drawFocusCue(painter, focusCueFrame(), focusCueColor(skin_, face));
}

QRect SkinnedButton::focusCueFrame() const
{
    const QRect face(QPoint(0, 0), cellSize());
    if (hasCheckedFrames_)
        return face;
    const int inset = face.height() < kLowFaceHeight ? kLowFaceCueInset : kPushButtonCueInset;
    return face.adjusted(inset, inset, -inset, -inset);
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

void SkinnedButton::click()
{
    if (!isEnabled())
        return;
    mouse_.spacePressed();
    releaseSpace();
}

void SkinnedButton::releaseSpace()
{
    if (mouse_.spaceReleaseClicks()) {
        update();
        // The owner's handler may close the window, or open a modal one that takes the focus
        // while the face keeps its pressed frame.
        QPointer<SkinnedButton> alive(this);
        clicking_ = true;
        emit clicked();
        if (!alive)
            return;
        clicking_ = false;
    }
    mouse_.spaceReleased();
    update();
}

bool SkinnedButton::event(QEvent* event)
{
    // Once the user sees the focus here, the keys that press the button are its own, before any
    // shortcut of its window (the main window's Enter and Space, which otherwise calibrate).
    if (event->type() == QEvent::ShortcutOverride && isFocusCueShown()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) ||
            (isPlainEnter(*key) && !hasCheckedFrames_)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void SkinnedButton::keyPressEvent(QKeyEvent* event)
{
    cue_.keyPressed();
    update();
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            mouse_.spacePressed();
        return;
    }
    // A check box leaves Enter to its dialog, whose default button answers it.
    if (isPlainEnter(*event) && !hasCheckedFrames_) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    event->ignore();
}

void SkinnedButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    releaseSpace();
}

void SkinnedButton::focusInEvent(QFocusEvent* event)
{
    cue_.focusIn(event->reason(), hasFocus());
    update();
    QWidget::focusInEvent(event);
}

void SkinnedButton::focusOutEvent(QFocusEvent* event)
{
    cue_.focusOut(event->reason());
    // Space held while the focus goes elsewhere clicks nothing.
    if (!clicking_)
        mouse_.spaceReleased();
    update();
    QWidget::focusOutEvent(event);
}

void SkinnedButton::setAction(QAction* action)
{
    connect(this, &SkinnedButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, this, &QWidget::setEnabled);
    setEnabled(action->isEnabled());
}

void SkinnedButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

}  // namespace velunor
