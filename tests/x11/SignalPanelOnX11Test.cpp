// On a real X server, at the scale the run sets (QT_SCALE_FACTOR, see tests/CMakeLists.txt): the
// emission thread's own X11 painter puts each panel on the server exactly as drawn for the
// screen, pixel for pixel, never resampled into new greys.
#include "gui/main/SignalPanel.h"
#include "platform/BitmapResources.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

TEST(SignalPanelOnX11, TheServerShowsEachPanelAsDrawnForTheScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under an X server";
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    FixedClock clock{FixedClock::utc(2026, 12, 14, 16, 30, 37, 0)};
    FixedZone zone{0, "UTC"};
    ManualTimerService timers;
    for (const Bitmap panelBitmap : {Bitmap::SignalPanelDark, Bitmap::SignalPanelLight}) {
        const QImage art = loadBitmapResource(panelBitmap).convertToFormat(QImage::Format_RGB32);
        ASSERT_TRUE(isDrawnFor(art, ratio)) << "no drawing for " << ratio;
        QWidget window;
        window.setGeometry(40, 40, 320, 560);
        // The panel shown all the time is the dark one; give it the picture under test.
        auto* panel = new SignalPanel(&window, clock, zone, timers, SignalPanel::PanelPath::NativeX11);
        panel->move(32, 154);  // half a device pixel off the grid at 1.25x, as in the main window
        ASSERT_TRUE(panel->loadPanelImages(art, art));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        processEventsFor(200);
        ASSERT_TRUE(panel->paintsNatively());
        // What the server holds for the panel's own window.
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(panel->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), art.size()) << "bitmap " << static_cast<int>(panelBitmap) << " at " << ratio;
        EXPECT_EQ(shown, art) << "bitmap " << static_cast<int>(panelBitmap) << " at " << ratio;
    }
}

}  // namespace
}  // namespace velunor::test
