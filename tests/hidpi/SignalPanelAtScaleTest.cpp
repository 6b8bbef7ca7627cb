// The signal panel on a scaled screen: what the watch sees is the panel's own picture, pixel for
// pixel, never resampled into new greys, wherever the panel sits.
#include "ScaledScreen.h"

#include "gui/main/SignalPanel.h"
#include "platform/BitmapResources.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

class SignalPanelAtScale {
public:
    SignalPanelAtScale()
    {
        panel = new SignalPanel(&window, clock, zone, timers, SignalPanel::PanelPath::WindowThread);
    }

    // The panel showing `art` (the dark panel's place in the emitter shows it).
    void show(const QImage& art, QPoint place)
    {
        ASSERT_TRUE(panel->loadPanelImages(art, art));
        panel->move(place);
    }

    FixedClock clock{FixedClock::utc(2026, 12, 14, 16, 30, 37, 0)};
    FixedZone zone{0, "UTC"};
    ManualTimerService timers;
    FlatWindow window;
    SignalPanel* panel = nullptr;
};

TEST(AtADrawnScale, ThePanelIsItsPicturePixelForPixel)
{
    for (const Bitmap panelBitmap : {Bitmap::SignalPanelDark, Bitmap::SignalPanelLight}) {
        const QImage art = loadBitmapResource(panelBitmap).convertToFormat(QImage::Format_RGB32);
        ASSERT_TRUE(isDrawnFor(art, screenRatio()));
        SignalPanelAtScale area;
        // 32 x 152 logical is whole device pixels at 1.25x, 1.5x and 2x.
        area.show(art, QPoint(32, 152));
        const QImage picture = area.window.picture();
        const QPoint origin = (QPointF(32, 152) * screenRatio()).toPoint();
        EXPECT_EQ(picture.copy(QRect(origin, art.size())), art) << "bitmap " << static_cast<int>(panelBitmap) << " at " << screenRatio();
    }
}

// At its real place (32, 154), half a device pixel off the grid at 1.25x, and between two drawn
// sets: every device pixel of the panel holds a colour of its picture.
TEST(AtAnyScale, ThePanelShowsOnlyColoursOfItsPicture)
{
    for (const Bitmap panelBitmap : {Bitmap::SignalPanelDark, Bitmap::SignalPanelLight}) {
        const QImage art = loadBitmapResource(panelBitmap).convertToFormat(QImage::Format_RGB32);
        SignalPanelAtScale area;
        area.show(art, QPoint(32, 154));
        EXPECT_EQ(area.panel->size(), QSize(248, 360));
        const QImage picture = area.window.picture();
        // Every device pixel the panel covers whole.
        const QRectF place(QPointF(32, 154) * screenRatio(), QSizeF(248, 360) * screenRatio());
        const QRect inside(QPoint(qCeil(place.left()), qCeil(place.top())),
                           QPoint(qFloor(place.right()) - 1, qFloor(place.bottom()) - 1));
        const std::set<QRgb> shown = coloursIn(picture, inside);
        const std::set<QRgb> drawn = coloursIn(art, art.rect());
        std::vector<QRgb> foreign;
        std::set_difference(shown.begin(), shown.end(), drawn.begin(), drawn.end(), std::back_inserter(foreign));
        EXPECT_TRUE(foreign.empty()) << foreign.size() << " colours not in bitmap " << static_cast<int>(panelBitmap) << " at " << screenRatio();
        EXPECT_EQ(shown.count(FlatWindow::kColour.rgb() & RGB_MASK), 0u) << "the window shows through";
    }
}

}  // namespace
}  // namespace velunor::test
