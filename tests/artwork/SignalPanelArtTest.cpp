// The watch reads the signal panels as dark and light: at every scale each is one flat colour with
// grid lines of whole device pixels in one other colour, never a blend of the two.
#include "PixelScan.h"
#include "platform/BitmapResources.h"
#include "support/TestBitmaps.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Panel {
    velunor::Bitmap bitmap;
    QColor fill;
    QColor grid;
};

void PrintTo(const Panel& panel, std::ostream* out) { PrintTo(panel.bitmap, out); }

class SignalPanelArt : public testing::TestWithParam<Panel> {};

// Below the map and inside the rim (logical (16, 130) to (232, 344)) there is only the fill and
// the grid.
TEST_P(SignalPanelArt, BelowTheMapOnlyFillAndGridAtEveryScale)
{
    const Panel panel = GetParam();
    for (const qreal scale : velunor::test::kArtScales) {
        const QImage image = velunor::loadBitmapResource(panel.bitmap, scale);
        ASSERT_FALSE(image.isNull());
        const QRect area = QRectF(16 * scale, 130 * scale, 216 * scale, 214 * scale).toRect();
        std::set<QRgb> colours;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                colours.insert(image.pixel(x, y) & RGB_MASK);
        EXPECT_EQ(colours, (std::set<QRgb>{panel.fill.rgb() & RGB_MASK, panel.grid.rgb() & RGB_MASK}))
            << "scale " << scale;
    }
}

// A grid line is as wide as the scale rounded (one device pixel at 1.25x, two at 1.5x).
TEST_P(SignalPanelArt, GridLinesAreWholeDevicePixelsWide)
{
    const Panel panel = GetParam();
    for (const qreal scale : velunor::test::kArtScales) {
        const QImage image = velunor::loadBitmapResource(panel.bitmap, scale);
        ASSERT_FALSE(image.isNull());
        const int row = qRound(200 * scale);  // between two horizontal lines (at 180 and 206)
        int run = 0;
        std::set<int> widths;
        for (int x = qRound(16 * scale); x < qRound(232 * scale); ++x) {
            if (velunor::test::isColour(image, x, row, panel.grid)) {
                ++run;
            } else if (run > 0) {
                widths.insert(run);
                run = 0;
            }
        }
        EXPECT_EQ(widths, std::set<int>{qMax(1, qRound(scale))}) << "scale " << scale;
    }
}

INSTANTIATE_TEST_SUITE_P(DarkAndLight, SignalPanelArt,
                         testing::Values(Panel{velunor::Bitmap::SignalPanelDark, QColor(12, 13, 15), QColor(36, 38, 42)},
                                         Panel{velunor::Bitmap::SignalPanelLight, QColor(255, 255, 255), QColor(214, 216, 220)}));

}  // namespace
