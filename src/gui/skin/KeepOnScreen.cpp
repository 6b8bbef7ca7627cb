/*
 * Collects the usable areas of the screens, asks fittedPosition for a corner and moves the window
 * if that differs from where it is.
 */
#include "gui/skin/KeepOnScreen.h"

#include "core/skin/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velunor {

void keepOnScreen(QWidget& window)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QList<QRect> screens;
    // The primary screen goes first in the list, and the loop below skips it so that it is not
    // entered twice.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    // The frame is the window's own rectangle until a window manager has framed it.
    const QRect frame = window.isVisible() ? window.frameGeometry() : QRect(window.pos(), window.size());
    const QPoint place = fittedPosition(frame, screens);
    if (place != frame.topLeft())
        window.move(window.pos() + (place - frame.topLeft()));
}

}  // namespace velunor
