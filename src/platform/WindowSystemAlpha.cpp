#include "platform/WindowSystemAlpha.h"

#include <QGuiApplication>

#include <string>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace velunor {

bool perPixelAlphaWindowsAvailable()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    // A compositing manager owns the selection _NET_WM_CM_S<screen> (EWMH).
    const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    const Atom atom = XInternAtom(display, selection.c_str(), False);
    return XGetSelectionOwner(display, atom) != 0;
}

}  // namespace velunor
