#pragma once
// Finds where a colour shows on an X server's screen: how a probe learns where a compositor put
// a window whose position its client is never told (Wayland).
#include <QPoint>
#include <QRect>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>

namespace velunor::bench {

// The bounding box of every pixel of exactly (red, green, blue) on `display` (DISPLAY when null);
// none when the colour shows nowhere.
inline std::optional<QRect> locateColour(const char* display, int red, int green, int blue)
{
    Display* server = XOpenDisplay(display);
    if (!server)
        return std::nullopt;
    const Window root = DefaultRootWindow(server);
    XWindowAttributes attributes{};
    XGetWindowAttributes(server, root, &attributes);
    XImage* image = XGetImage(server, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    QRect found;
    if (image) {
        const unsigned long wanted = (static_cast<unsigned long>(red) << 16) | (green << 8) | blue;
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                if ((XGetPixel(image, x, y) & 0xFFFFFF) == wanted)
                    found |= QRect(x, y, 1, 1);
        XDestroyImage(image);
    }
    XCloseDisplay(server);
    if (found.isNull())
        return std::nullopt;
    return found;
}

// Puts the pointer in the bottom-right corner of `display`'s screen, where a nested compositor's
// output window is not: a compositor draws the pointer into what it shows.
inline void parkPointer(const char* display)
{
    if (Display* server = XOpenDisplay(display)) {
        const Window root = DefaultRootWindow(server);
        XWindowAttributes attributes{};
        XGetWindowAttributes(server, root, &attributes);
        XWarpPointer(server, None, root, 0, 0, 0, 0, attributes.width - 1, attributes.height - 1);
        XCloseDisplay(server);
    }
}

}  // namespace velunor::bench
