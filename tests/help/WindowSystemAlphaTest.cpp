#include "platform/WindowSystemAlpha.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace velunor {
namespace {

TEST(WindowSystemAlpha, OffscreenAndWaylandCannotShowAShadowWindow)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "runs on the X11 platform: see the next test";
    EXPECT_FALSE(perPixelAlphaWindowsAvailable());
}

// run with QT_QPA_PLATFORM=xcb (for example under xvfb-run): acts as a compositing manager by
// taking its selection, as a real one would.
TEST(WindowSystemAlpha, OnX11FollowsTheCompositingManagerSelection)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.c_str(), False);
    if (XGetSelectionOwner(display, selection) != 0) {
        EXPECT_TRUE(perPixelAlphaWindowsAvailable());
        XCloseDisplay(display);
        return;
    }
    EXPECT_FALSE(perPixelAlphaWindowsAvailable());
    const Window manager = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, selection, manager, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(perPixelAlphaWindowsAvailable());
    XDestroyWindow(display, manager);
    XSync(display, False);
    EXPECT_FALSE(perPixelAlphaWindowsAvailable());
    XCloseDisplay(display);
}

}  // namespace
}  // namespace velunor
