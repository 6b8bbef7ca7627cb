/*
 * Checks Qt's platform name by prefix, so "wayland-egl" counts as Wayland too.
 */
#include "platform/WindowPlacement.h"

#include <QGuiApplication>

namespace velunor {

bool programPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace velunor
