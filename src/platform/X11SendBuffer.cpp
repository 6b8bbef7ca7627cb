#include "platform/X11SendBuffer.h"

#include <QGuiApplication>

#include <sys/socket.h>
#include <xcb/xcb.h>

namespace velunor {

namespace {

// The kernel doubles it and caps it at net.core.wmem_max (4 MB by default): writable up to 512 kB
// waiting, several full-window repaints.
constexpr int kSendBufferBytes = 1 << 20;

}  // namespace

void enlargeX11SendBuffer()
{
    // Off X11 there is no X connection to enlarge.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // Only ever larger: a setting made by the user or the system stays when it is bigger.
    const int fd = xcb_get_file_descriptor(connection);
    int current = 0;
    socklen_t length = sizeof current;
    if (::getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &current, &length) == 0 && current >= 2 * kSendBufferBytes)
        return;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
}

}  // namespace velunor
