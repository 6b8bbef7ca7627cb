/*
 * Checks that a platform is proposed only when the user named none and a Wayland display is set;
 * otherwise the answer is nullopt. Both settings are passed as arguments, so the test leaves the
 * process environment alone.
 */
#include "platform/DisplayPlatformChoice.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

TEST(DisplayPlatformChoice, NativeWaylandInAWaylandSessionUnlessTheUserChose)
{
    struct Case {
        const char* qpaPlatform;
        const char* waylandDisplay;
        std::optional<QByteArray> expected;
    };
    // Qt reads "wayland;xcb" as a list: it tries wayland first and falls back to xcb.
    const Case cases[] = {
        {"", "wayland-0", QByteArray("wayland;xcb")},
        {"", "", std::nullopt},                // an X11 session: Qt's own choice
        {"xcb", "wayland-0", std::nullopt},    // the user asked for XWayland
        {"offscreen", "", std::nullopt},
        {"wayland", "wayland-1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(preferredDisplayPlatform(c.qpaPlatform, c.waylandDisplay), c.expected)
            << "QT_QPA_PLATFORM=" << c.qpaPlatform << " WAYLAND_DISPLAY=" << c.waylandDisplay;
}

}  // namespace
}  // namespace velunor
