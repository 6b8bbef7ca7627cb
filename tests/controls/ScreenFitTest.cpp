/*
 * Checks that fittedPosition moves a window only as far as it must to lie on the screen holding
 * most of it.
 */
#include "core/skin/ScreenFit.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

const QRect kLeft(0, 0, 1280, 1024);
const QRect kRight(1280, 0, 1920, 1080);

TEST(ScreenFit, WindowsStayWhollyOnTheScreenThatHoldsMostOfThem)
{
    struct Case {
        const char* name;
        QRect window;
        // The first screen counts as the primary, which takes a window lying on none.
        QList<QRect> screens;
        QPoint expected;
    };
    // At x 1200 a 650-wide window has 80 columns on the left screen and 570 on the right, so it
    // moves to 1280; at 800 it has 480 on the left and goes back to 1280 - 650 = 630.
    const Case cases[] = {
        {"inside stays", {100, 100, 650, 630}, {kLeft}, {100, 100}},
        // Centred at 2x scale: 1300 x 1260 on a 1280 x 1024 screen opens at y = -118.
        {"taller than the screen: top edge on it", {-10, -118, 1300, 1260}, {kLeft}, {0, 0}},
        {"past the right edge comes back", {1000, 200, 450, 700}, {kLeft}, {830, 200}},
        {"past the bottom comes back", {10, 900, 440, 277}, {kLeft}, {10, 747}},
        {"mostly on the right screen goes there", {1200, 100, 650, 630}, {kLeft, kRight}, {1280, 100}},
        {"mostly on the left screen stays there", {800, 100, 650, 630}, {kLeft, kRight}, {630, 100}},
        {"on no screen goes to the primary", {5000, 5000, 200, 100}, {kRight, kLeft}, {3000, 980}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedPosition(c.window, c.screens), c.expected) << c.name;
}

}  // namespace
}  // namespace velunor
