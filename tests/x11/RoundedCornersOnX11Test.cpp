// On a real X server, at the scale the test runs at: a skinned dialog's corners are cut in the
// screen's own pixels, row by row as its rounded shape is at that density, not in logical
// pixels blown up (two device pixels a step at 2x).
#include "core/skin/RoundedShape.h"
#include "gui/help/HelpPanel.h"
#include "support/EventLoop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

constexpr int kHelpCornerDiameter = 16;

TEST(RoundedCornersOnX11, TheScreenShowsTheCornerAsItsShapeAtTheScreensDensity)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under an X server";
    HelpPanel panel(Language::English, nullptr);
    panel.move(40, 40);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    processEventsFor(300);

    // The root window's own colour lies left of the panel; the panel shows where it differs.
    const qreal ratio = panel.devicePixelRatioF();
    const int corner = qRound(kHelpCornerDiameter * ratio);
    const QImage screen = panel.screen()->grabWindow(0, 0, 0, 40 + kHelpCornerDiameter, 40 + kHelpCornerDiameter)
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QPoint origin = QPoint(40, 40) * ratio;
    const QRgb root = screen.pixel(origin - QPoint(corner / 2, -corner / 2));
    const QRegion shape = roundedShape(panel.size(), kHelpCornerDiameter, ratio);
    for (int y = 0; y < corner; ++y) {
        int shown = 0;
        while (shown < corner && screen.pixel(origin + QPoint(shown, y)) == root)
            ++shown;
        int expected = 0;
        while (!shape.contains(QPoint(expected, y)))
            ++expected;
        EXPECT_EQ(shown, expected) << "device row " << y;
    }
}

}  // namespace
}  // namespace velunor::test
