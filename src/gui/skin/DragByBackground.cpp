#include "gui/skin/DragByBackground.h"

#include <QMouseEvent>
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
        QWindow* handle = window_.window()->windowHandle();
        if (handle && handle->startSystemMove())
            return true;
        following_ = true;
        grabOffset_ = mouse->globalPosition().toPoint() - window_.window()->pos();
        return true;
    }
    case QEvent::MouseMove:
        if (!following_)
            return false;
        window_.window()->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grabOffset_);
        return true;
    case QEvent::MouseButtonRelease:
        if (!following_)
            return false;
        following_ = false;
        return true;
    default:
        return false;
    }
}

}  // namespace velunor
