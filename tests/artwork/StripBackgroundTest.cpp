// The date digits and the Chinese weekdays are copied with (60, 60, 60) as the key: their cells
// sit on that colour, each glyph stays within its own cell, and every cell holds a glyph, in the
// drawing of every scale (the window cuts the cells at their logical places, which may fall
// between two device pixels).
#include "PixelScan.h"
#include "platform/BitmapResources.h"

#include <gtest/gtest.h>

namespace {

using velunor::test::countColour;
using velunor::test::kArtScales;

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

// `cells` in logical pixels; every drawing of the strip is checked.
void expectCellsOnBackground(velunor::Bitmap bitmap, const std::vector<Cell>& cells)
{
    for (const qreal scale : kArtScales) {
        const QImage strip = velunor::loadBitmapResource(bitmap, scale);
        ASSERT_FALSE(strip.isNull()) << "scale " << scale;
        ASSERT_EQ(strip.devicePixelRatio(), scale);
        for (const Cell& cell : cells) {
            // Every device column the cell touches, those it shares with a neighbour included.
            const QRect area = QRectF(cell.left * scale, 0, cell.width * scale, strip.height()).toAlignedRect();
            const QRect firstColumn(area.left(), 0, 1, strip.height());
            const QRect lastColumn(area.right(), 0, 1, strip.height());
            const std::string where = "cell at " + std::to_string(cell.left) + ", scale " + std::to_string(scale);
            EXPECT_EQ(countColour(strip, firstColumn, kStripBackground), strip.height()) << where;
            EXPECT_EQ(countColour(strip, lastColumn, kStripBackground), strip.height()) << where;
            EXPECT_GE(countInk(strip, area), kMinimumInk) << where << " holds no glyph";
            EXPECT_EQ(countColour(strip, QRect(area.left(), 0, area.width(), 1), kStripBackground), area.width())
                << "top row of the " << where;
        }
    }
}

TEST(DigitStrip, TenDigitCellsOf14ThenA20PixelDash)
{
    std::vector<Cell> cells;
    for (int digit = 0; digit < 10; ++digit)
        cells.push_back({digit * 14, 14});
    cells.push_back({140, 20});
    expectCellsOnBackground(velunor::Bitmap::DateDigits, cells);
}

TEST(WeekdayStrip, SevenCellsOf100)
{
    std::vector<Cell> cells;
    for (int day = 0; day < 7; ++day)
        cells.push_back({day * 100, 100});
    expectCellsOnBackground(velunor::Bitmap::ChineseWeekdays, cells);
}

}  // namespace
