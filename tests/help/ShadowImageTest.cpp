/*
 * Tests the drop shadow from its parts up to the finished bitmap. A shape test is scanned into one
 * span per row, spans are eroded pass by pass, and a round kernel gives the fading edge;
 * makeShadow returns the image, left empty wherever the parent covers it. Pixels are
 * premultiplied, with alpha in the top byte. The expected numbers follow from the default
 * ShadowStyle, in which tests change only the offsets.
 */
#include "core/skin/ShadowImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace velunor {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;

// True everywhere, even outside the window, so callers have to check bounds themselves.
bool rectangle(int, int) { return true; }

// A window with 16 x 16 rounded corners, like the main window's region.
bool roundedCorners(int x, int y)
{
    // Near a corner the point is measured from the arc's centre, 8 or 91 across and 8 or 71 down.
    // At 0, 0 that gives 64 + 64 = 128, more than 64, so it lies outside; 8, 0 gives exactly 64
    // and lies inside.
    const int radius = 8;
    const int cx = x < radius ? radius : (x >= kWidth - radius ? kWidth - radius - 1 : x);
    const int cy = y < radius ? radius : (y >= kHeight - radius ? kHeight - radius - 1 : y);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// A default style with these offsets. They are narrowed to int8_t, so they must stay within -128
// to 127.
ShadowStyle offsets(int x, int y)
{
    ShadowStyle params;
    params.xOffset = static_cast<int8_t>(x);
    params.yOffset = static_cast<int8_t>(y);
    return params;
}

std::vector<int> alphaRow(const ShadowBitmap& image, int y, int fromX, int count)
{
    std::vector<int> alphas;
    for (int x = fromX; x < fromX + count; ++x)
        alphas.push_back(image.alphaAt(x, y));
    return alphas;
}

std::vector<int> alphaColumn(const ShadowBitmap& image, int x, int fromY, int count)
{
    std::vector<int> alphas;
    for (int y = fromY; y < fromY + count; ++y)
        alphas.push_back(image.alphaAt(x, y));
    return alphas;
}

// Alpha from the parent's edge outwards at offset 8: three columns at full darkness, then five
// that fade by 25 a pixel. The last is 24 rather than 25 because the value is truncated.
const std::vector<int> kBandAcross = {150, 150, 150, 125, 100, 75, 50, 24};

TEST(ShadowImage, RectangleAtEightEightShowsBandBeyondRightAndBottomEdges)
{
    const ShadowBitmap image = makeShadow(kWidth, kHeight, rectangle, offsets(8, 8));
    // Shadow column x lies under parent column x + 8: the band is the last 8 columns and rows.
    EXPECT_EQ(alphaRow(image, kHeight / 2, kWidth - 8, 8), kBandAcross);
    EXPECT_EQ(alphaColumn(image, kWidth / 2, kHeight - 8, 8), kBandAcross);
}

TEST(ShadowImage, BandFadesAtItsFarEnds)
{
    const ShadowBitmap image = makeShadow(kWidth, kHeight, rectangle, offsets(8, 8));
    // The right band's top end and the bottom band's left end fade in over the blur width.
    EXPECT_EQ(alphaColumn(image, kWidth - 8, 0, 6), (std::vector<int>{24, 50, 75, 100, 125, 150}));
    EXPECT_EQ(alphaRow(image, kHeight - 8, 0, 6), (std::vector<int>{24, 50, 75, 100, 125, 150}));
    // The outer corner is rounded away.
    EXPECT_EQ(image.alphaAt(kWidth - 1, kHeight - 1), 0);
    EXPECT_GT(image.alphaAt(kWidth - 3, kHeight - 3), 0);
    // Two pixels in from the rounded corner the shadow is visible but still faint.
    EXPECT_LT(image.alphaAt(kWidth - 3, kHeight - 3), 100);
}

TEST(ShadowImage, ShadowIsBlackPremultipliedAndNeverDarkerThanItsDarkness)
{
    const ShadowBitmap image = makeShadow(kWidth, kHeight, roundedCorners, offsets(8, 8));
    for (uint32_t pixel : image.pixels) {
        // Black stays zero in the colour channels at any alpha, so only the top byte may be set.
        ASSERT_EQ(pixel & 0x00FFFFFFu, 0u);
        ASSERT_LE(pixel >> 24, 150u);
    }
}

struct OffsetCase {
    int x;
    int y;
};

class ShadowImageOffsets : public testing::TestWithParam<OffsetCase> {};

TEST_P(ShadowImageOffsets, NothingIsDrawnWhereTheParentLies)
{
    const OffsetCase c = GetParam();
    for (const ShapeTest& shape : {ShapeTest(rectangle), ShapeTest(roundedCorners)}) {
        const ShadowBitmap image = makeShadow(kWidth, kHeight, shape, offsets(c.x, c.y));
        int shaded = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The parent's pixel above this shadow pixel. At offset 8, x = 91 lies under the
                // last column, 99, and x = 92 is the first one free; at -8, x = 7 gives -1 and is
                // free.
                const int px = x + c.x;
                const int py = y + c.y;
                // The bounds must be part of this test, because the rectangle shape answers true
                // for points outside the window too.
                const bool underParent = px >= 0 && px < kWidth && py >= 0 && py < kHeight && shape(px, py);
                if (underParent) {
                    ASSERT_EQ(image.at(x, y), 0u) << "at " << x << "," << y;
                }
                shaded += image.alphaAt(x, y) > 0;
            }
        }
        // Without an offset the owner covers its whole shadow.
        EXPECT_EQ(shaded > 0, c.x != 0 || c.y != 0);
    }
}

INSTANTIATE_TEST_SUITE_P(offsets, ShadowImageOffsets,
                         testing::Values(OffsetCase{8, 8}, OffsetCase{5, 5}, OffsetCase{-8, -8},
                                         OffsetCase{20, -20}, OffsetCase{0, 3}, OffsetCase{0, 0}));

TEST(ShadowImage, OppositeOffsetsMirrorTheShadowOfARectangle)
{
    const ShadowBitmap lowerRight = makeShadow(kWidth, kHeight, rectangle, offsets(8, 8));
    const ShadowBitmap upperLeft = makeShadow(kWidth, kHeight, rectangle, offsets(-8, -8));
    // Turning both offsets round turns the image by half a circle: 0, 0 corresponds to 99, 79.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(upperLeft.at(x, y), lowerRight.at(kWidth - 1 - x, kHeight - 1 - y)) << x << "," << y;
}

TEST(ShadowImage, KernelFadesFromDarknessAtTheCentreAndTruncates)
{
    const ShadowStyle params;
    const std::vector<uint32_t> kernel = makeShadowKernel(params);
    // Radius 5 on both sides of the centre: 2 * 5 + 1 = 11.
    ASSERT_EQ(kernel.size(), 11u * 11u);
    // Shifts offsets of -5 to 5 to indices of 0 to 10, row by row. The centre is entry 5 * 11 + 5
    // = 60.
    const auto alphaAt = [&](int dx, int dy) { return static_cast<int>(kernel[(dy + 5) * 11 + (dx + 5)] >> 24); };
    EXPECT_EQ(alphaAt(0, 0), 150);
    EXPECT_EQ(alphaAt(1, 0), 125);
    EXPECT_EQ(alphaAt(0, -2), 100);
    EXPECT_EQ(alphaAt(3, 4), 24);  // distance 5: 24.999... truncated
    EXPECT_EQ(alphaAt(-5, 0), 24);
    EXPECT_EQ(alphaAt(1, 1), 114);  // distance 1.414...
    EXPECT_EQ(alphaAt(4, 4), 0);    // beyond the radius
    EXPECT_EQ(alphaAt(5, 5), 0);
}

TEST(ShadowImage, PremultipliesTheColourChannels)
{
    struct Case {
        QRgb colour;
        uint8_t alpha;
        uint32_t pixel;
    };
    // A channel becomes channel * alpha / 255, truncated: 104 * 128 / 255 = 52.2 gives 0x34, and
    // 183 * 128 / 255 = 91.9 gives 0x5B. Zero alpha clears the whole pixel.
    const Case cases[] = {
        {qRgb(0, 0, 0), 150, 0x96000000},
        {qRgb(255, 0, 0), 150, 0x96960000},
        {qRgb(0, 0, 255), 255, 0xFF0000FF},
        {qRgb(0, 104, 183), 128, 0x80003400 | 0x5B},
        {qRgb(255, 255, 255), 0, 0x00000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(premultipliedPixel(c.colour, c.alpha), c.pixel) << std::hex << c.colour;
}

TEST(ShadowImage, RowsWithoutThePartOfTheShapeGiveEmptySpans)
{
    // Rows 0 and 1 and row 5 are transparent; row 3 has a hole.
    const auto shape = [](int x, int y) { return y != 0 && y != 1 && y != 5 && !(y == 3 && x > 2 && x < 7); };
    const std::vector<ShadowSpan> spans = scanShapeSpans(10, 6, shape);
    ASSERT_EQ(spans.size(), 6u);
    for (int row : {0, 1, 5}) {
        // An empty row has start at the width and end at 0, so start lies past end.
        EXPECT_EQ(spans[row].start, 10) << row;
        EXPECT_EQ(spans[row].end, 0) << row;
        EXPECT_TRUE(spans[row].isEmpty());
    }
    // A span holds only the outermost pixels, so the hole at 3 to 6 is bridged. The end is
    // exclusive: 10 for a last pixel at 9.
    EXPECT_EQ(spans[3].start, 0);
    EXPECT_EQ(spans[3].end, 10);
    const auto corner = [](int x, int y) { return x >= 3 - y && x <= 6 + y; };
    const std::vector<ShadowSpan> diagonal = scanShapeSpans(10, 3, corner);
    EXPECT_EQ(diagonal[0].start, 3);
    EXPECT_EQ(diagonal[0].end, 7);
    EXPECT_EQ(diagonal[2].start, 1);
    EXPECT_EQ(diagonal[2].end, 9);
}

TEST(ShadowImage, ErosionShrinksEverySideByOnePixelPerPass)
{
    const std::vector<ShadowSpan> full = scanShapeSpans(20, 10, rectangle);
    const std::vector<ShadowSpan> once = erodeSpans(full, 20, 1);
    EXPECT_TRUE(once[0].isEmpty());
    EXPECT_TRUE(once[9].isEmpty());
    for (int y = 1; y < 9; ++y) {
        EXPECT_EQ(once[y].start, 1);
        EXPECT_EQ(once[y].end, 19);
    }
    // Three passes take rows 0 to 2 and 7 to 9 and three pixels at either side, 20 - 3 = 17 being
    // the new end.
    const std::vector<ShadowSpan> thrice = erodeSpans(full, 20, 3);
    EXPECT_TRUE(thrice[2].isEmpty());
    EXPECT_EQ(thrice[3].start, 3);
    EXPECT_EQ(thrice[3].end, 17);
    EXPECT_TRUE(thrice[7].isEmpty());
    // A shape thinner than twice the passes vanishes.
    EXPECT_TRUE(erodeSpans(scanShapeSpans(20, 5, rectangle), 20, 3)[2].isEmpty());
}

TEST(ShadowImage, WindowWithoutAnyShapeCastsNoShadow)
{
    // Rows that are all empty must pass through erosion and drawing without leaving a stray pixel.
    const ShadowBitmap image = makeShadow(kWidth, kHeight, [](int, int) { return false; }, offsets(8, 8));
    for (uint32_t pixel : image.pixels)
        ASSERT_EQ(pixel, 0u);
}

}  // namespace
}  // namespace velunor
