// The analog clock copies its buffer with pure blue as the key: its dials contain none, and their
// bezel is centred on the picture's middle, where the clock turns its hands.
#include "PixelScan.h"
#include "platform/BitmapResources.h"

#include <gtest/gtest.h>

namespace {

using velunor::test::countColour;

class ClockDials : public testing::TestWithParam<int> {};

TEST_P(ClockDials, ContainNoPureBlue)
{
    const QImage dial = velunor::loadBitmapResource(GetParam());
    ASSERT_FALSE(dial.isNull());
    EXPECT_EQ(countColour(dial, dial.rect(), QColor(0, 0, 255)), 0);
}

// The metallic bezel is the brightest ring; its extent along the middle row and column is
// symmetric about the picture's middle.
TEST_P(ClockDials, BezelIsCentredOnThePicture)
{
    const QImage dial = velunor::loadBitmapResource(GetParam());
    ASSERT_FALSE(dial.isNull());
    const auto bright = [&](int x, int y) { return qGray(dial.pixel(x, y)) > 90; };
    const int middle = dial.width() / 2;
    int left = 0, right = dial.width() - 1, top = 0, bottom = dial.height() - 1;
    while (!bright(left, middle)) ++left;
    while (!bright(right, middle)) --right;
    while (!bright(middle, top)) ++top;
    while (!bright(middle, bottom)) --bottom;
    EXPECT_LE(left, 2);
    EXPECT_LE(top, 2);
    EXPECT_EQ(left, dial.width() - 1 - right);
    EXPECT_EQ(top, dial.height() - 1 - bottom);
}

INSTANTIATE_TEST_SUITE_P(MainAndPage, ClockDials, testing::Values(214, 234));

}  // namespace
