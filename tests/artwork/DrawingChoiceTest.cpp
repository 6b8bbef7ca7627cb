// A load picks the drawing made for the screen's device pixel ratio: the smallest drawn at or
// above it (a larger one shrinks cleanly), else the largest there is.
#include "PixelScan.h"
#include "platform/BitmapResources.h"
#include "support/TestBitmaps.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawingChoice, TheBuildDrawsTheUsualDesktopRatios)
{
    const std::vector<qreal> expected(std::begin(velunor::test::kArtScales), std::end(velunor::test::kArtScales));
    EXPECT_EQ(velunor::bitmapScales(), expected);
}

TEST(DrawingChoice, EachRatioGetsTheSmallestDrawingAtOrAboveIt)
{
    struct Case {
        qreal screenRatio;
        qreal drawnAt;
    };
    const Case cases[] = {
        {0.75, 1}, {1, 1},     {1.1, 1.25},    {1.25, 1.25}, {1.2504, 1.25}, {1.3, 1.5}, {1.5, 1.5},
        {1.6, 1.75}, {1.75, 1.75}, {1.9, 2}, {2, 2},         {2.5, 2},       {3, 2},
    };
    for (const Case& c : cases) {
        const QImage panel = velunor::loadBitmapResource(velunor::Bitmap::SignalPanelDark, c.screenRatio);
        ASSERT_FALSE(panel.isNull()) << "ratio " << c.screenRatio;
        EXPECT_EQ(panel.devicePixelRatio(), c.drawnAt) << "ratio " << c.screenRatio;
        EXPECT_TRUE(velunor::isDrawnFor(panel, c.drawnAt));
    }
}

TEST(DrawingChoice, APictureDrawnOnceIsTakenFromBelow)
{
    // The application icon exists at 1x only (256 x 256).
    const QImage icon = velunor::loadBitmapResource(velunor::Bitmap::AppIcon, 2);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.devicePixelRatio(), 1);
    EXPECT_EQ(icon.size(), QSize(256, 256));
}

TEST(DrawingChoice, UnknownBitmapLoadsNothingAtAnyRatio)
{
    for (const qreal ratio : {1.0, 1.5, 3.0})
        EXPECT_TRUE(velunor::loadBitmapResource(velunor::kUnknownBitmap, ratio).isNull()) << "ratio " << ratio;
}

}  // namespace
