/*
 * Checks the arithmetic of a 245-pixel progress bar and then the pixels the widget draws. The bar
 * image gives each column its own red value, so columnAt can read from a grabbed pixel which
 * source column landed at x. Over the trough the widget shows a fixed left cap of 5 columns, and
 * next to it a body that slides out further as the value grows.
 */
#include "SkinStrips.h"
#include "core/skin/SkinPalette.h"
#include "gui/skin/SkinnedProgressBar.h"
#include "core/skin/ProgressBarLayout.h"

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

struct LayoutCase {
    int position, lower, upper;
    int fillWidth, bodySourceX, bodyWidth;
};

TEST(ProgressBarLayout, FillAndSlidingBodyFor245Pixels)
{
    // The cap and the bar's last 5 columns leave 245 - 10 = 235 for the fill. Halfway gives 117;
    // the body then starts at source column 240 - 117 = 123 and is 5 + 117 = 122 wide.
    const LayoutCase cases[] = {
        {0, 0, 48, 0, 240, 5},       // at lower: the bar's last 5 columns behind the cap
        {48, 0, 48, 235, 5, 240},    // at upper: the whole bar
        {24, 0, 48, 117, 123, 122},  // 117.5 truncated
        {-7, 0, 48, 0, 240, 5},      // below the range: as at lower
        {99, 0, 48, 235, 5, 240},    // above the range: as at upper
        {15, 10, 20, 117, 123, 122},
        {5, 5, 5, 0, 0, 0},          // empty range: no body
    };
    for (const LayoutCase& c : cases) {
        const auto layout = layOutProgressBar(245, c.position, c.lower, c.upper);
        ASSERT_TRUE(layout.has_value()) << c.position;
        EXPECT_EQ(layout->fillWidth, c.fillWidth) << c.position << " in " << c.lower << ".." << c.upper;
        EXPECT_EQ(layout->bodySourceX, c.bodySourceX) << c.position;
        EXPECT_EQ(layout->bodyWidth, c.bodyWidth) << c.position;
    }
    // An upper bound below the lower gives no layout at all, whereas equal bounds give one without
    // a body.
    EXPECT_FALSE(layOutProgressBar(245, 3, 10, 2).has_value());
}

// Its blue of 100 differs from the bars' 200, so no column can be mistaken for the trough.
const QColor kTrough(100, 100, 100);

// Every column of a bar has its own colour, so a pixel tells which column is showing.
QImage columnBar(int green)
{
    QImage bar(245, 13, QImage::Format_RGB888);
    for (int x = 0; x < bar.width(); ++x)
        for (int y = 0; y < bar.height(); ++y)
            bar.setPixelColor(x, y, QColor(x, green, 200));
    return bar;
}

class ProgressWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        progress = new SkinnedProgressBar(&parent);
        progress->move(10, 10);
        QImage trough(245, 13, QImage::Format_RGB888);
        trough.fill(kTrough);
        ASSERT_TRUE(progress->setSkin(trough, columnBar(50), columnBar(150), velunor::palette::kKeyWhite));
        parent.showAndWait();
    }
    // The bar column shown at x, -1 for the trough, -2 for anything else.
    int columnAt(int x, int expectedGreen = 50)
    {
        // Row 6 is the middle of 13. grab() paints the widget on the spot, so a test need not wait
        // for a repaint after a setter.
        const QColor pixel = progress->grab().toImage().pixelColor(x, 6);
        if (pixel == kTrough)
            return -1;
        return pixel.green() == expectedGreen && pixel.blue() == 200 ? pixel.red() : -2;
    }

    ParentWindow parent;
    SkinnedProgressBar* progress = nullptr;
};

TEST_F(ProgressWidget, TakesTheTroughSize)
{
    EXPECT_EQ(progress->size(), QSize(245, 13));
    EXPECT_TRUE(progress->isVisible());
}

TEST_F(ProgressWidget, AtLowerShowsTheCapAndTheBarsRoundedEnd)
{
    progress->setRange(0, 48);
    progress->setValue(0);
    EXPECT_EQ(columnAt(0), 0);
    EXPECT_EQ(columnAt(4), 4);
    EXPECT_EQ(columnAt(5), 240);
    EXPECT_EQ(columnAt(9), 244);
    EXPECT_EQ(columnAt(10), -1);
}

TEST_F(ProgressWidget, AtUpperShowsTheWholeBar)
{
    progress->setRange(0, 48);
    progress->setValue(48);
    for (int x : {0, 4, 5, 100, 244})
        EXPECT_EQ(columnAt(x), x);
}

TEST_F(ProgressWidget, OutOfRangeIsDrawnAsTheNearestEnd)
{
    progress->setRange(0, 48);
    progress->setValue(60);
    EXPECT_EQ(columnAt(244), 244);
    progress->setValue(-3);
    EXPECT_EQ(columnAt(5), 240);
    EXPECT_EQ(columnAt(10), -1);
}

TEST_F(ProgressWidget, EmptyRangeDrawsTroughAndLeftCapOnly)
{
    progress->setRange(7, 7);
    progress->setValue(7);
    EXPECT_EQ(columnAt(4), 4);
    EXPECT_EQ(columnAt(5), -1);
}

TEST_F(ProgressWidget, UpperBelowLowerPaintsNothing)
{
    progress->setRange(10, 2);
    // Read from the parent at a spot the cap would cover, so the parent's colour shows that not
    // even the trough was painted.
    EXPECT_EQ(parent.pixelAt(progress->pos() + QPoint(2, 6)), kParentColor);
}

TEST_F(ProgressWidget, AlternateBarWhenAskedAndPresent)
{
    progress->setRange(0, 48);
    progress->setValue(48);
    progress->useAlternateBar(true);
    // The alternate bar has green 150; with the default 50 columnAt would return -2.
    EXPECT_EQ(columnAt(100, 150), 100);

    QImage trough(245, 13, QImage::Format_RGB888);
    trough.fill(kTrough);
    // Without an alternate bar the skin is still accepted and the ordinary bar shows, although the
    // alternate one remains requested.
    ASSERT_TRUE(progress->setSkin(trough, columnBar(50), QImage(), velunor::palette::kKeyWhite));
    EXPECT_EQ(columnAt(100, 50), 100);
}

TEST_F(ProgressWidget, KeyColouredBarPixelsShowTheTrough)
{
    QImage bar = columnBar(50);
    // Lies in row 6, the one columnAt samples.
    bar.setPixelColor(244, 6, Qt::white);
    QImage trough(245, 13, QImage::Format_RGB888);
    trough.fill(kTrough);
    ASSERT_TRUE(progress->setSkin(trough, bar, QImage(), velunor::palette::kKeyWhite));
    progress->setRange(0, 48);
    progress->setValue(48);
    EXPECT_EQ(columnAt(244), -1);
    EXPECT_EQ(columnAt(243), 243);
}

TEST_F(ProgressWidget, MissingBarPaintsNothing)
{
    QImage trough(245, 13, QImage::Format_RGB888);
    trough.fill(kTrough);
    // The main bar is required, unlike the alternate one, and after the refusal the skin from
    // SetUp is not shown any more either.
    EXPECT_FALSE(progress->setSkin(trough, QImage(), QImage(), velunor::palette::kKeyWhite));
    EXPECT_EQ(parent.pixelAt(progress->pos() + QPoint(2, 6)), kParentColor);
}

}  // namespace
}  // namespace velunor::test
