/*
 * Draws a row of tab headers cut from one picture strip and turns mouse and keyboard input into a
 * choice of tab. Both ways of setting the strip end in adoptStrip, which keys it and derives the
 * frame size that layout, hit testing and painting share. A click or an arrow key goes through
 * setCurrentIndex, which stays silent to the owner, and then emits activated. The selected and
 * hovered indices decide which frame each header shows. Accessibility clients hear of the
 * selection separately, through tellSelectedTab.
 */
#include "gui/skin/SkinnedTabBar.h"

#include "platform/BitmapResources.h"
#include "gui/skin/FocusCue.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/SkinAccessibility.h"
#include "gui/skin/SkinImage.h"
#include "core/skin/TabLook.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace velunor {

namespace {
// The focus mark keeps clear of the header's rounded border.
constexpr int kCueInset = 3;
}  // namespace

SkinnedTabBar::SkinnedTabBar(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and a plain hover would
    // go unnoticed.
    setMouseTracking(true);
    // Never by the mouse, so that a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    installSkinAccessibility();
    // The callback uses adoptStrip, not setSkin, because setSkin would forget skinBitmap_, the
    // record of where the strip came from.
    followScreenRatio(*this, skinBitmap_, skin_, [this](const QImage& strip) { adoptStrip(strip); });
}

bool SkinnedTabBar::setSkin(Bitmap bitmap, const QColor& transparent)
{
    const bool loaded = setSkin(loadBitmapResource(bitmap, devicePixelRatioF()), transparent);
    // The image overload has just cleared skinBitmap_, so the source is recorded afterwards, and
    // only for a strip that loaded.
    skinBitmap_ = loaded ? std::optional(bitmap) : std::nullopt;
    return loaded;
}

bool SkinnedTabBar::setSkin(const QImage& strip, const QColor& transparent)
{
    skinBitmap_.reset();
    // Must be set before adoptStrip, which keys the strip with it.
    transparent_ = transparent;
    return adoptStrip(strip);
}

bool SkinnedTabBar::adoptStrip(const QImage& strip)
{
    skin_ = colorKeyed(strip, transparent_);
    if (!skin_.isNull()) {
        // The frames share the width equally: a strip 1200 pixels wide with twelve frames gives
        // 100 each. The division rounds down, so leftover columns at the right edge belong to no
        // frame.
        frameWidth_ = skin_.width() / kTabStripFrames;
        frameHeight_ = skin_.height();
    }
    update();
    return !skin_.isNull();
}

int SkinnedTabBar::insertItem(int index, const QString& text)
{
    // With tab 1 selected, inserting at 0 or 1 moves the selection to 2, so the same tab stays
    // selected; inserting at 2 leaves it at 1. No signal is emitted, not even when the first tab
    // becomes selected.
    index = std::clamp(index, 0, count());
    texts_.insert(index, text);
    // The platform control selects its first tab, and keeps the selected tab when one is
    // inserted before it.
    if (current_ < 0)
        current_ = 0;
    else if (index <= current_)
        ++current_;
    update();
    return index;
}

void SkinnedTabBar::setItemText(int index, const QString& text)
{
    if (index < 0 || index >= count())
        return;
    texts_[index] = text;
}

void SkinnedTabBar::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    const int previous = current_;
    current_ = index;
    // A hovered tab that becomes selected must lose its hover state at once, since the pointer may
    // not move again to clear it.
    if (hoverTab_ == index)
        setHoverTab(-1);
    update();
    if (previous != index)
        tellSelectedTab();
}

QSize SkinnedTabBar::cellSize() const
{
    return logicalSize(skin_, {frameWidth_, frameHeight_});
}

QRect SkinnedTabBar::tabRect(int index) const
{
    // Headers sit side by side from the left edge, each one frame in size.
    if (index < 0 || index >= count())
        return {};
    const QSize cell = cellSize();
    // With headers 100 wide, tab 2 starts at x = 200.
    return QRect(QPoint(index * cell.width(), 0), cell);
}

int SkinnedTabBar::tabAt(QPoint pos) const
{
    for (int tab = count() - 1; tab >= 0; --tab) {
        if (tabRect(tab).contains(pos))
            return tab;
    }
    return -1;
}

void SkinnedTabBar::setHoverTab(int tab)
{
    if (tab == hoverTab_)
        return;
    // The old and the new header are both repainted: one loses the hover look, the other gains it.
    if (hoverTab_ >= 0)
        update(tabRect(hoverTab_));
    hoverTab_ = tab;
    if (hoverTab_ >= 0)
        update(tabRect(hoverTab_));
}

void SkinnedTabBar::paintEvent(QPaintEvent*)
{
    if (skin_.isNull())
        return;
    QPainter painter(this);
    smoothWhenResampled(painter, skin_);
    for (int tab = count() - 1; tab >= 0; --tab) {
        // A negative frame index means that there is no picture for this tab; it is skipped but
        // keeps its place in the row.
        const int frame = tabFrameIndex(tab, tabLookFor(tab == current_, tab == hoverTab_));
        if (frame < 0)
            continue;
        // The target is in logical pixels, the source rectangle in the strip's own pixels.
        painter.drawImage(tabRect(tab).topLeft(), skin_,
                          QRect(frame * frameWidth_, 0, frameWidth_, frameHeight_));
    }
    if (isFocusCueShown())
        drawFocusCue(painter, tabRect(current_).adjusted(kCueInset, kCueInset, -kCueInset, -kCueInset),
                     focusCueColor(skin_, QRect(tabFrameIndex(current_, tabLookFor(true, false)) * frameWidth_, 0,
                                                frameWidth_, frameHeight_)));
}

void SkinnedTabBar::selectNeighbour(int step, bool wrap)
{
    const int tabs = count();
    if (tabs == 0)
        return;
    int tab = current_ + step;
    // C++ keeps the sign in a remainder, hence the second addition: with 4 tabs, tab 0 and step
    // -1, -1 % 4 is -1, plus 4 is 3, the last tab. Without wrapping, the clamp gives 0 again and
    // nothing is notified.
    if (wrap)
        tab = ((tab % tabs) + tabs) % tabs;
    tab = std::clamp(tab, 0, tabs - 1);
    if (tab == current_)
        return;
    setCurrentIndex(tab);
    emit activated();
}

void SkinnedTabBar::keyPressEvent(QKeyEvent* event)
{
    // Keys that the controls of a page (its children) leave pass on to the dialog untouched.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    // Told of each key, even one that is passed on below, and repainted because that may change
    // whether the cue shows.
    cue_.keyPressed();
    update();
    if (event->key() == Qt::Key_Left && event->modifiers() == Qt::NoModifier)
        selectNeighbour(-1, false);
    else if (event->key() == Qt::Key_Right && event->modifiers() == Qt::NoModifier)
        selectNeighbour(1, false);
    else
        event->ignore();
}

void SkinnedTabBar::tellSelectedTab()
{
    if (!QAccessible::isActive() || current_ < 0)
        return;
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(current_);
    QAccessible::updateAccessibility(&selection);
    // A focus event is sent only while the bar has the focus; otherwise a selection made by the
    // owner would pull a screen reader away from the focused control.
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current_);
        QAccessible::updateAccessibility(&focus);
    }
}

void SkinnedTabBar::focusInEvent(QFocusEvent* event)
{
    cue_.focusIn(event->reason(), hasFocus());
    update();
    QWidget::focusInEvent(event);
    // The focus is on the selected tab, not on the bar.
    tellSelectedTab();
}

void SkinnedTabBar::focusOutEvent(QFocusEvent* event)
{
    cue_.focusOut(event->reason());
    update();
    QWidget::focusOutEvent(event);
}

void SkinnedTabBar::mouseMoveEvent(QMouseEvent* event)
{
    const int tab = tabAt(event->position().toPoint());
    // The selected tab never shows the hover look.
    setHoverTab(tab == current_ ? -1 : tab);
    QWidget::mouseMoveEvent(event);
}

void SkinnedTabBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int tab = tabAt(event->position().toPoint());
    if (tab < 0 || tab == current_)
        return;
    setCurrentIndex(tab);
    emit activated();
}

void SkinnedTabBar::leaveEvent(QEvent* event)
{
    // No move event follows once the pointer is outside, so the hover look has to be cleared here.
    setHoverTab(-1);
    QWidget::leaveEvent(event);
}

}  // namespace velunor
