// The progress bar reveals its bar from the left: columns 0 to 4 are the left cap and the rest
// slides out behind it, so the body is the same in every column and only the ends are keyed white.
#include "PixelScan.h"
#include "platform/BitmapResources.h"
#include "support/TestBitmaps.h"

#include <gtest/gtest.h>

namespace {

using velunor::test::countColour;
using velunor::test::isColour;

const QColor kWhite(255, 255, 255);

class ProgressBars : public testing::TestWithParam<velunor::Bitmap> {};

TEST_P(ProgressBars, RoundedEndsAreKeyedWhite)
{
    const QImage bar = velunor::loadBitmapResource(GetParam());
    ASSERT_FALSE(bar.isNull());
    const int right = bar.width() - 1, bottom = bar.height() - 1;
    EXPECT_TRUE(isColour(bar, 0, 0, kWhite));
    EXPECT_TRUE(isColour(bar, right, 0, kWhite));
    EXPECT_TRUE(isColour(bar, 0, bottom, kWhite));
    EXPECT_TRUE(isColour(bar, right, bottom, kWhite));
}

TEST_P(ProgressBars, MiddleRowShowsEverywhereButTheOuterColumns)
{
    const QImage bar = velunor::loadBitmapResource(GetParam());
    ASSERT_FALSE(bar.isNull());
    const int middle = bar.height() / 2;
    EXPECT_EQ(countColour(bar, QRect(1, middle, bar.width() - 2, 1), kWhite), 0);
}

TEST_P(ProgressBars, BodyIsUniformBetweenTheCaps)
{
    const QImage bar = velunor::loadBitmapResource(GetParam());
    ASSERT_FALSE(bar.isNull());
    const int reference = bar.width() / 2;
    for (int x = 5; x < bar.width() - 5; ++x)
        for (int y = 0; y < bar.height(); ++y)
            ASSERT_EQ(bar.pixel(x, y), bar.pixel(reference, y)) << "column " << x << " row " << y;
}

INSTANTIATE_TEST_SUITE_P(NormalAndWarning, ProgressBars, testing::Values(velunor::Bitmap::ProgressBar, velunor::Bitmap::ProgressWarningBar));

TEST(ProgressBarArt, NormalAndWarningBarsDiffer)
{
    const QImage normal = velunor::loadBitmapResource(velunor::Bitmap::ProgressBar);
    const QImage warning = velunor::loadBitmapResource(velunor::Bitmap::ProgressWarningBar);
    const QPoint centre(normal.width() / 2, normal.height() / 2);
    EXPECT_GT(qBlue(normal.pixel(centre)), qRed(normal.pixel(centre)));
    EXPECT_GT(qRed(warning.pixel(centre)), qBlue(warning.pixel(centre)));
}

}  // namespace
