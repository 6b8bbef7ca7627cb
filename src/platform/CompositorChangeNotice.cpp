#include "platform/CompositorChangeNotice.h"

#include <QGuiApplication>

#include <string>

#include <xcb/xcb.h>
// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace velunor {

CompositorChangeNotice::CompositorChangeNotice(std::function<void()> onChange) : onChange_(std::move(onChange))
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    int eventBase = 0, errorBase = 0;
    if (!display || !XFixesQueryExtension(display, &eventBase, &errorBase))
        return;
    // A compositing manager owns the selection _NET_WM_CM_S<screen> (EWMH).
    const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), XInternAtom(display, selection.c_str(), False),
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XFlush(display);
    selectionNotifyType_ = eventBase + XFixesSelectionNotify;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CompositorChangeNotice::~CompositorChangeNotice()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Qt's own selections (the clipboard) bring the same kind of notice; asking again then is cheap
// and changes nothing.
bool CompositorChangeNotice::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == selectionNotifyType_)
        onChange_();
    return false;
}

}  // namespace velunor
