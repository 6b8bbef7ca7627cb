// The analog clock copies its buffer with pure blue as the key: its dials contain none, and their
// bezel is centred on the picture's middle, where the clock turns its hands.
#include "PixelScan.h"
#include "platform/BitmapResources.h"
#include "support/TestBitmaps.h"

#include <gtest/gtest.h>

namespace {

using velunor::test::countColour;
using velunor::test::kArtScales;

class ClockDials : public testing::TestWithParam<velunor::Bitmap> {};

TEST_P(ClockDials, ContainNoPureBlue)
{
    for (const qreal scale : kArtScales) {
        const QImage dial = velunor::loadBitmapResource(GetParam(), scale);
        ASSERT_FALSE(dial.isNull());
        EXPECT_EQ(countColour(dial, dial.rect(), QColor(0, 0, 255)), 0) << "scale " << scale;
    }
}

// The metallic bezel is the brightest ring; its extent along the middle row and column is
// symmetric about the picture's middle, at every scale (the clock turns its hands there). The
// metal is lighter at the top than at the bottom, so at some scales its anti-aliased edge crosses
// the threshold one device pixel apart.
TEST_P(ClockDials, BezelIsCentredOnThePicture)
{
    for (const qreal scale : kArtScales) {
        const QImage dial = velunor::loadBitmapResource(GetParam(), scale);
        ASSERT_FALSE(dial.isNull());
        const auto bright = [&](int x, int y) { return qGray(dial.pixel(x, y)) > 90; };
        const int middle = dial.width() / 2;
        int left = 0, right = dial.width() - 1, top = 0, bottom = dial.height() - 1;
        while (!bright(left, middle)) ++left;
        while (!bright(right, middle)) --right;
        while (!bright(middle, top)) ++top;
        while (!bright(middle, bottom)) --bottom;
        EXPECT_LE(left, 2 * scale) << "scale " << scale;
        EXPECT_LE(top, 2 * scale) << "scale " << scale;
        EXPECT_NEAR(left, dial.width() - 1 - right, 1) << "scale " << scale;
        EXPECT_NEAR(top, dial.height() - 1 - bottom, 1) << "scale " << scale;
    }
}

INSTANTIATE_TEST_SUITE_P(MainAndPage, ClockDials, testing::Values(velunor::Bitmap::MainClockDial, velunor::Bitmap::HandAdjustDial));

}  // namespace
