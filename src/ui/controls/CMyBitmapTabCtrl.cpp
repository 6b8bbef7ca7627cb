/*
 * Shows a row of tab headers cut from one strip of equally wide frames. The mouse handlers turn a
 * position into a tab with TabAt and change current_ or hoverTab_, from which paintEvent picks
 * each tab's frame. A press selects through SetCurSel and then emits selChange, while a call to
 * SetCurSel from code emits nothing.
 */
#include "ui/controls/CMyBitmapTabCtrl.h"

#include "platform/BitmapResources.h"
#include "ui/controls/SkinImage.h"
#include "ui/controls/TabLook.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace velunor {

CMyBitmapTabCtrl::CMyBitmapTabCtrl(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is held and no tab would light up under
    // the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

bool CMyBitmapTabCtrl::SetSkin(int bitmapId, COLORREF transparent)
{
    return SetSkin(LoadBitmapResource(bitmapId), transparent);
}

bool CMyBitmapTabCtrl::SetSkin(const QImage& strip, COLORREF transparent)
{
    skin_ = ColorKeyed(strip, transparent);
    if (!skin_.isNull()) {
        // A null strip keeps the previous frame size, since a division of its zero width would
        // leave the tabs without an area.
        frameWidth_ = skin_.width() / kTabStripFrames;
        frameHeight_ = skin_.height();
    }
    update();
    return !skin_.isNull();
}

int CMyBitmapTabCtrl::InsertItem(int index, const QString& text)
{
    // An index out of range is pulled in, so with three tabs -1 inserts at 0 and 99 appends at 3;
    // the caller gets the index really used.
    index = std::clamp(index, 0, GetItemCount());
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

int CMyBitmapTabCtrl::SetCurSel(int index)
{
    if (index < 0 || index >= GetItemCount())
        return -1;
    const int previous = current_;
    current_ = index;
    // A clicked tab is normally the hovered one, and must lose that mark as it becomes the
    // selected one.
    if (hoverTab_ == index)
        SetHoverTab(-1);
    update();
    return previous;
}

QRect CMyBitmapTabCtrl::GetItemRect(int index) const
{
    // Headers sit side by side from the left edge, each one frame in size.
    if (index < 0 || index >= GetItemCount())
        return {};
    // With frames 80 pixels wide, tab 2 covers x from 160 to 239.
    return QRect(index * frameWidth_, 0, frameWidth_, frameHeight_);
}

int CMyBitmapTabCtrl::TabAt(QPoint pos) const
{
    for (int tab = GetItemCount() - 1; tab >= 0; --tab) {
        if (GetItemRect(tab).contains(pos))
            return tab;
    }
    return -1;
}

void CMyBitmapTabCtrl::SetHoverTab(int tab)
{
    // Mouse moves within one tab end here; otherwise just the headers that lose and gain the look
    // are repainted.
    if (tab == hoverTab_)
        return;
    if (hoverTab_ >= 0)
        update(GetItemRect(hoverTab_));
    hoverTab_ = tab;
    if (hoverTab_ >= 0)
        update(GetItemRect(hoverTab_));
}

void CMyBitmapTabCtrl::paintEvent(QPaintEvent*)
{
    if (skin_.isNull())
        return;
    QPainter painter(this);
    for (int tab = GetItemCount() - 1; tab >= 0; --tab) {
        const int frame = TabFrameIndex(tab, TabLookFor(tab == current_, tab == hoverTab_));
        // A negative frame means the strip has no picture for this tab in this look.
        if (frame < 0)
            continue;
        painter.drawImage(GetItemRect(tab).topLeft(), skin_,
                          QRect(frame * frameWidth_, 0, frameWidth_, frameHeight_));
    }
}

void CMyBitmapTabCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const int tab = TabAt(event->position().toPoint());
    // The selected tab never shows the hover look.
    SetHoverTab(tab == current_ ? -1 : tab);
    QWidget::mouseMoveEvent(event);
}

void CMyBitmapTabCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int tab = TabAt(event->position().toPoint());
    if (tab < 0 || tab == current_)
        return;
    // The selection changes before the signal, so a receiver already reads the new tab.
    SetCurSel(tab);
    emit selChange();
}

void CMyBitmapTabCtrl::leaveEvent(QEvent* event)
{
    SetHoverTab(-1);
    QWidget::leaveEvent(event);
}

}  // namespace velunor
