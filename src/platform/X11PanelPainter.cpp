#include "platform/X11PanelPainter.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace velunor {
namespace {

// Errors on our own connection (a window that went away under a paint) are ours to ignore;
// everything else goes to the handler that was there before, which is Qt's.
XErrorHandler previousHandler = nullptr;
std::mutex handlerMutex;
std::vector<Display*> ownDisplays;

int onXError(Display* display, XErrorEvent* error)
{
    {
        std::lock_guard lock(handlerMutex);
        if (std::find(ownDisplays.begin(), ownDisplays.end(), display) != ownDisplays.end())
            return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

void registerDisplay(Display* display)
{
    std::lock_guard lock(handlerMutex);
    if (ownDisplays.empty())
        previousHandler = XSetErrorHandler(onXError);
    ownDisplays.push_back(display);
}

void unregisterDisplay(Display* display)
{
    std::lock_guard lock(handlerMutex);
    std::erase(ownDisplays, display);
    if (ownDisplays.empty())
        XSetErrorHandler(previousHandler);
}

Display* applicationDisplay()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace

struct X11PanelPainter::Connection {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Pixmap panels[2] = {0, 0};
    int width = 0;
    int height = 0;

    ~Connection()
    {
        for (Pixmap pixmap : panels)
            if (pixmap)
                XFreePixmap(display, pixmap);
        if (gc)
            XFreeGC(display, gc);
        XSync(display, False);
        unregisterDisplay(display);
        XCloseDisplay(display);
    }

    bool upload(const QImage& panel, const XWindowAttributes& attributes, Pixmap& pixmap)
    {
        QImage pixels = panel.scaled(width, height).convertToFormat(QImage::Format_RGB32);
        XImage* image = XCreateImage(display, attributes.visual, attributes.depth, ZPixmap, 0,
                                     reinterpret_cast<char*>(pixels.bits()), width, height, 32,
                                     static_cast<int>(pixels.bytesPerLine()));
        if (!image)
            return false;
        pixmap = XCreatePixmap(display, window, width, height, attributes.depth);
        XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, width, height);
        image->data = nullptr;  // the pixels belong to the QImage
        XDestroyImage(image);
        return true;
    }
};

X11PanelPainter::X11PanelPainter() = default;

X11PanelPainter::~X11PanelPainter() { detach(); }

bool X11PanelPainter::available() { return applicationDisplay() != nullptr; }

bool X11PanelPainter::attach(unsigned long windowId, QSize devicePixels, const QImage& dark, const QImage& light)
{
    std::lock_guard lock(mutex_);
    connection_.reset();
    Display* qtDisplay = applicationDisplay();
    if (!qtDisplay || !windowId || devicePixels.isEmpty() || dark.isNull() || light.isNull())
        return false;
    XFlush(qtDisplay);  // the window must exist on the server before another connection uses it
    Display* display = XOpenDisplay(XDisplayString(qtDisplay));
    if (!display)
        return false;
    registerDisplay(display);
    auto connection = std::make_unique<Connection>();
    connection->display = display;
    connection->window = windowId;

    XWindowAttributes attributes{};
    // RGB32 pixels match only a 24-bit true-colour visual with the usual masks.
    if (!XGetWindowAttributes(display, connection->window, &attributes) || attributes.depth < 24
        || !attributes.visual || attributes.visual->red_mask != 0xFF0000 || attributes.visual->green_mask != 0xFF00
        || attributes.visual->blue_mask != 0xFF)
        return false;
    // The widget's size, not the server's idea of it: a resize may still be on its way there.
    connection->width = devicePixels.width();
    connection->height = devicePixels.height();
    XGCValues values{};
    values.graphics_exposures = False;  // else every copy queues a NoExpose event nobody reads
    connection->gc = XCreateGC(display, connection->window, GCGraphicsExposures, &values);
    if (!connection->upload(dark, attributes, connection->panels[0])
        || !connection->upload(light, attributes, connection->panels[1]))
        return false;
    XSync(display, False);
    connection_ = std::move(connection);
    return true;
}

void X11PanelPainter::detach()
{
    std::lock_guard lock(mutex_);
    connection_.reset();
}

bool X11PanelPainter::isAttached() const
{
    std::lock_guard lock(mutex_);
    return connection_ != nullptr;
}

void X11PanelPainter::paint(const std::function<bool()>& light)
{
    std::lock_guard lock(mutex_);
    if (!connection_)
        return;
    Connection& c = *connection_;
    XCopyArea(c.display, c.panels[light() ? 1 : 0], c.window, c.gc, 0, 0, c.width, c.height, 0, 0);
    // A round trip rather than a flush: the busy-machine tail stays lower.
    XSync(c.display, False);
}

}  // namespace velunor
