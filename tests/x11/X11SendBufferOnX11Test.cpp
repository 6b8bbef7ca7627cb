// On a real X server: the program's connection takes a repaint of the clock in one write, and a
// larger send buffer set by someone else is kept.
#include "platform/X11SendBuffer.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <xcb/xcb.h>

namespace velunor::test {
namespace {

int sendBufferBytes(int fd)
{
    int bytes = 0;
    socklen_t length = sizeof bytes;
    EXPECT_EQ(::getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, &length), 0);
    return bytes;
}

TEST(X11SendBufferOnX11, TakesARepaintOfTheClockAndKeepsALargerBuffer)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under an X server";
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const int fd = xcb_get_file_descriptor(x11->connection());

    enlargeX11SendBuffer();
    // A Unix socket takes more while less than a quarter of its buffer waits: a 60 kB repaint of
    // the clock and a second one behind it must fit.
    EXPECT_GE(sendBufferBytes(fd) / 4, 2 * 64 * 1024);

    const int larger = 3 << 20;
    ASSERT_EQ(::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &larger, sizeof larger), 0);
    const int before = sendBufferBytes(fd);
    enlargeX11SendBuffer();
    EXPECT_EQ(sendBufferBytes(fd), before);
}

}  // namespace
}  // namespace velunor::test
