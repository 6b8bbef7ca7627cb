#include "SkinStrips.h"
#include "ui/controls/CMyBitmapProgress.h"
#include "ui/controls/ProgressBarLayout.h"

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

struct LayoutCase {
    int position, lower, upper;
    int fillWidth, bodySourceX, bodyWidth;
};

TEST(ProgressBarLayout, FillAndSlidingBodyFor245Pixels)
{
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
        const auto layout = LayOutProgressBar(245, c.position, c.lower, c.upper);
        ASSERT_TRUE(layout.has_value()) << c.position;
        EXPECT_EQ(layout->fillWidth, c.fillWidth) << c.position << " in " << c.lower << ".." << c.upper;
        EXPECT_EQ(layout->bodySourceX, c.bodySourceX) << c.position;
        EXPECT_EQ(layout->bodyWidth, c.bodyWidth) << c.position;
    }
    EXPECT_FALSE(LayOutProgressBar(245, 3, 10, 2).has_value());
}

const QColor kTrough(100, 100, 100);

// Every column of a bar has its own colour, so a pixel tells which column is showing.
QImage ColumnBar(int green)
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
        progress = new CMyBitmapProgress(&parent);
        progress->move(10, 10);
        QImage trough(245, 13, QImage::Format_RGB888);
        trough.fill(kTrough);
        ASSERT_TRUE(progress->SetSkin(trough, ColumnBar(50), ColumnBar(150), RGB(255, 255, 255)));
        parent.ShowAndWait();
    }
    // The bar column shown at x, -1 for the trough, -2 for anything else.
    int ColumnAt(int x, int expectedGreen = 50)
    {
        const QColor pixel = progress->grab().toImage().pixelColor(x, 6);
        if (pixel == kTrough)
            return -1;
        return pixel.green() == expectedGreen && pixel.blue() == 200 ? pixel.red() : -2;
    }

    ParentWindow parent;
    CMyBitmapProgress* progress = nullptr;
};

TEST_F(ProgressWidget, TakesTheTroughSize)
{
    EXPECT_EQ(progress->size(), QSize(245, 13));
    EXPECT_TRUE(progress->isVisible());
}

TEST_F(ProgressWidget, AtLowerShowsTheCapAndTheBarsRoundedEnd)
{
    progress->SetRange(0, 48);
    progress->SetPos(0);
    EXPECT_EQ(ColumnAt(0), 0);
    EXPECT_EQ(ColumnAt(4), 4);
    EXPECT_EQ(ColumnAt(5), 240);
    EXPECT_EQ(ColumnAt(9), 244);
    EXPECT_EQ(ColumnAt(10), -1);
}

TEST_F(ProgressWidget, AtUpperShowsTheWholeBar)
{
    progress->SetRange(0, 48);
    progress->SetPos(48);
    for (int x : {0, 4, 5, 100, 244})
        EXPECT_EQ(ColumnAt(x), x);
}

TEST_F(ProgressWidget, OutOfRangeIsDrawnAsTheNearestEnd)
{
    progress->SetRange(0, 48);
    progress->SetPos(60);
    EXPECT_EQ(ColumnAt(244), 244);
    progress->SetPos(-3);
    EXPECT_EQ(ColumnAt(5), 240);
    EXPECT_EQ(ColumnAt(10), -1);
}

TEST_F(ProgressWidget, EmptyRangeDrawsTroughAndLeftCapOnly)
{
    progress->SetRange(7, 7);
    progress->SetPos(7);
    EXPECT_EQ(ColumnAt(4), 4);
    EXPECT_EQ(ColumnAt(5), -1);
}

TEST_F(ProgressWidget, UpperBelowLowerPaintsNothing)
{
    progress->SetRange(10, 2);
    EXPECT_EQ(parent.PixelAt(progress->pos() + QPoint(2, 6)), kParentColor);
}

TEST_F(ProgressWidget, AlternateBarWhenAskedAndPresent)
{
    progress->SetRange(0, 48);
    progress->SetPos(48);
    progress->UseAlternateBar(true);
    EXPECT_EQ(ColumnAt(100, 150), 100);

    QImage trough(245, 13, QImage::Format_RGB888);
    trough.fill(kTrough);
    ASSERT_TRUE(progress->SetSkin(trough, ColumnBar(50), QImage(), RGB(255, 255, 255)));
    EXPECT_EQ(ColumnAt(100, 50), 100);
}

TEST_F(ProgressWidget, KeyColouredBarPixelsShowTheTrough)
{
    QImage bar = ColumnBar(50);
    bar.setPixelColor(244, 6, Qt::white);
    QImage trough(245, 13, QImage::Format_RGB888);
    trough.fill(kTrough);
    ASSERT_TRUE(progress->SetSkin(trough, bar, QImage(), RGB(255, 255, 255)));
    progress->SetRange(0, 48);
    progress->SetPos(48);
    EXPECT_EQ(ColumnAt(244), -1);
    EXPECT_EQ(ColumnAt(243), 243);
}

TEST_F(ProgressWidget, MissingBarPaintsNothing)
{
    QImage trough(245, 13, QImage::Format_RGB888);
    trough.fill(kTrough);
    EXPECT_FALSE(progress->SetSkin(trough, QImage(), QImage(), RGB(255, 255, 255)));
    EXPECT_EQ(parent.PixelAt(progress->pos() + QPoint(2, 6)), kParentColor);
}

}  // namespace
}  // namespace velunor::test
