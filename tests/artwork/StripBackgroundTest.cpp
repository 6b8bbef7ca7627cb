// The date digits and the Chinese weekdays are copied with (60, 60, 60) as the key: their cells
// sit on that colour, each glyph stays within its own cell, and every cell holds a glyph.
#include "PixelScan.h"
#include "platform/BitmapResources.h"

#include <gtest/gtest.h>

namespace {

using velunor::test::countColour;

const QColor kStripBackground(60, 60, 60);

// Glyphs are light on the dark background; a glyph, even the dash, has at least this many
// clearly light pixels.
constexpr int kMinimumInk = 8;

int countInk(const QImage& image, const QRect& area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(image.pixel(x, y)) > 160 ? 1 : 0;
    return ink;
}

struct Cell {
    int left;
    int width;
};

void expectCellsOnBackground(const QImage& strip, const std::vector<Cell>& cells)
{
    for (const Cell& cell : cells) {
        const QRect area(cell.left, 0, cell.width, strip.height());
        const QRect firstColumn(cell.left, 0, 1, strip.height());
        const QRect lastColumn(cell.left + cell.width - 1, 0, 1, strip.height());
        EXPECT_EQ(countColour(strip, firstColumn, kStripBackground), strip.height()) << "cell at " << cell.left;
        EXPECT_EQ(countColour(strip, lastColumn, kStripBackground), strip.height()) << "cell at " << cell.left;
        EXPECT_GE(countInk(strip, area), kMinimumInk) << "cell at " << cell.left << " holds no glyph";
        EXPECT_EQ(countColour(strip, QRect(cell.left, 0, cell.width, 1), kStripBackground), cell.width)
            << "top row of the cell at " << cell.left;
    }
}

TEST(DigitStrip, TenDigitCellsOf14ThenA20PixelDash)
{
    const QImage strip = velunor::loadBitmapResource(162);
    ASSERT_FALSE(strip.isNull());
    std::vector<Cell> cells;
    for (int digit = 0; digit < 10; ++digit)
        cells.push_back({digit * 14, 14});
    cells.push_back({140, 20});
    expectCellsOnBackground(strip, cells);
}

TEST(WeekdayStrip, SevenCellsOf100)
{
    const QImage strip = velunor::loadBitmapResource(151);
    ASSERT_FALSE(strip.isNull());
    std::vector<Cell> cells;
    for (int day = 0; day < 7; ++day)
        cells.push_back({day * 100, 100});
    expectCellsOnBackground(strip, cells);
}

}  // namespace
