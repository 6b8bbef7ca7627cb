// On a real X server: a compositing manager taking its selection, and giving it up as it ends, is
// told at once through the server's notice, and the alpha fact follows it.
#include "platform/CompositorChangeNotice.h"
#include "platform/WindowSystemAlpha.h"
#include "support/EventLoop.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace velunor::test {
namespace {

TEST(CompositorChangeNoticeOnX11, TellsWhenACompositingManagerStartsAndEnds)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under an X server";
    int notices = 0;
    CompositorChangeNotice notice([&] { ++notices; });
    ASSERT_FALSE(perPixelAlphaWindowsAvailable()) << "a compositing manager runs already";

    // A stand-in manager on a connection of its own owns _NET_WM_CM_S<screen>.
    Display* manager = XOpenDisplay(nullptr);
    ASSERT_NE(manager, nullptr);
    const Window owner = XCreateSimpleWindow(manager, DefaultRootWindow(manager), 0, 0, 1, 1, 0, 0, 0);
    const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(manager));
    XSetSelectionOwner(manager, XInternAtom(manager, selection.c_str(), False), owner, CurrentTime);
    XSync(manager, False);
    EXPECT_TRUE(processEventsUntil([&] { return notices > 0; }, 5000)) << "no notice of the start";
    EXPECT_TRUE(perPixelAlphaWindowsAvailable());

    const int beforeEnd = notices;
    XCloseDisplay(manager);  // its selection goes with its connection
    EXPECT_TRUE(processEventsUntil([&] { return notices > beforeEnd; }, 5000)) << "no notice of the end";
    EXPECT_FALSE(perPixelAlphaWindowsAvailable());
}

}  // namespace
}  // namespace velunor::test
