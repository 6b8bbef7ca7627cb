/*
 * Moves a window from an event filter that works as a small state machine. A left press is
 * recorded, motion past the drag distance calls startMove, and the release clears the state.
 * startMove either hands over to the window system or sets following_, after which move events
 * place the window directly.
 */
#include "gui/skin/DragByBackground.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace velunor {

DragByBackground::DragByBackground(QWidget& window) : QObject(&window), window_(window)
{
    window_.installEventFilter(this);
}

bool DragByBackground::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        pressed_ = true;
        pressPos_ = mouse->globalPosition().toPoint();
        // Fixed at the press: pressing at (130, 90) in a window at (100, 50) gives (30, 40), so a
        // pointer at (200, 100) later puts the window at (170, 60).
        grabOffset_ = pressPos_ - window_.window()->pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pointer = mouse->globalPosition().toPoint();
        if (pressed_ && !following_ && mouse->buttons().testFlag(Qt::LeftButton) &&
            (pointer - pressPos_).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance())
            startMove();
        // Short of the drag distance the move is consumed without effect; after a handover
        // pressed_ is false and the event passes on.
        if (!following_)
            return pressed_;
        window_.window()->move(pointer - grabOffset_);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!pressed_)
            return false;
        pressed_ = false;
        following_ = false;
        return true;
    default:
        return false;
    }
}

void DragByBackground::startMove()
{
    QWindow* handle = window_.window()->windowHandle();
    if (handle && handle->startSystemMove()) {
        // The window system has the pointer now; its release may never reach this window.
        pressed_ = false;
        return;
    }
    following_ = true;
}

}  // namespace velunor
