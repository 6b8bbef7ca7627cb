#include "ui/controls/ShadowImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace velunor {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;

bool Rectangle(int, int) { return true; }

// A window with 16 x 16 rounded corners, like the main window's region.
bool RoundedCorners(int x, int y)
{
    const int radius = 8;
    const int cx = x < radius ? radius : (x >= kWidth - radius ? kWidth - radius - 1 : x);
    const int cy = y < radius ? radius : (y >= kHeight - radius ? kHeight - radius - 1 : y);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

tShadowParams Offsets(int x, int y)
{
    tShadowParams params;
    params.xOffset = static_cast<int8_t>(x);
    params.yOffset = static_cast<int8_t>(y);
    return params;
}

std::vector<int> AlphaRow(const tShadowImage& image, int y, int fromX, int count)
{
    std::vector<int> alphas;
    for (int x = fromX; x < fromX + count; ++x)
        alphas.push_back(image.AlphaAt(x, y));
    return alphas;
}

std::vector<int> AlphaColumn(const tShadowImage& image, int x, int fromY, int count)
{
    std::vector<int> alphas;
    for (int y = fromY; y < fromY + count; ++y)
        alphas.push_back(image.AlphaAt(x, y));
    return alphas;
}

const std::vector<int> kBandAcross = {150, 150, 150, 125, 100, 75, 50, 24};

TEST(ShadowImage, RectangleAtEightEightShowsBandBeyondRightAndBottomEdges)
{
    const tShadowImage image = MakeShadow(kWidth, kHeight, Rectangle, Offsets(8, 8));
    // Shadow column x lies under parent column x + 8: the band is the last 8 columns and rows.
    EXPECT_EQ(AlphaRow(image, kHeight / 2, kWidth - 8, 8), kBandAcross);
    EXPECT_EQ(AlphaColumn(image, kWidth / 2, kHeight - 8, 8), kBandAcross);
}

TEST(ShadowImage, BandFadesAtItsFarEnds)
{
    const tShadowImage image = MakeShadow(kWidth, kHeight, Rectangle, Offsets(8, 8));
    // The right band's top end and the bottom band's left end fade in over the blur width.
    EXPECT_EQ(AlphaColumn(image, kWidth - 8, 0, 6), (std::vector<int>{24, 50, 75, 100, 125, 150}));
    EXPECT_EQ(AlphaRow(image, kHeight - 8, 0, 6), (std::vector<int>{24, 50, 75, 100, 125, 150}));
    // The outer corner is rounded away.
    EXPECT_EQ(image.AlphaAt(kWidth - 1, kHeight - 1), 0);
    EXPECT_GT(image.AlphaAt(kWidth - 3, kHeight - 3), 0);
    EXPECT_LT(image.AlphaAt(kWidth - 3, kHeight - 3), 100);
}

TEST(ShadowImage, ShadowIsBlackPremultipliedAndNeverDarkerThanItsDarkness)
{
    const tShadowImage image = MakeShadow(kWidth, kHeight, RoundedCorners, Offsets(8, 8));
    for (uint32_t pixel : image.pixels) {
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
    const OffsetCase offsets = GetParam();
    for (const ShapeTest& shape : {ShapeTest(Rectangle), ShapeTest(RoundedCorners)}) {
        const tShadowImage image = MakeShadow(kWidth, kHeight, shape, Offsets(offsets.x, offsets.y));
        int shaded = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int px = x + offsets.x;
                const int py = y + offsets.y;
                const bool underParent = px >= 0 && px < kWidth && py >= 0 && py < kHeight && shape(px, py);
                if (underParent) {
                    ASSERT_EQ(image.At(x, y), 0u) << "at " << x << "," << y;
                }
                shaded += image.AlphaAt(x, y) > 0;
            }
        }
        // Without an offset the owner covers its whole shadow.
        EXPECT_EQ(shaded > 0, offsets.x != 0 || offsets.y != 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, ShadowImageOffsets,
                         testing::Values(OffsetCase{8, 8}, OffsetCase{5, 5}, OffsetCase{-8, -8},
                                         OffsetCase{20, -20}, OffsetCase{0, 3}, OffsetCase{0, 0}));

TEST(ShadowImage, OppositeOffsetsMirrorTheShadowOfARectangle)
{
    const tShadowImage lowerRight = MakeShadow(kWidth, kHeight, Rectangle, Offsets(8, 8));
    const tShadowImage upperLeft = MakeShadow(kWidth, kHeight, Rectangle, Offsets(-8, -8));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(upperLeft.At(x, y), lowerRight.At(kWidth - 1 - x, kHeight - 1 - y)) << x << "," << y;
}

TEST(ShadowImage, KernelFadesFromDarknessAtTheCentreAndTruncates)
{
    const tShadowParams params;
    const std::vector<uint32_t> kernel = MakeShadowKernel(params);
    ASSERT_EQ(kernel.size(), 11u * 11u);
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

TEST(ShadowImage, PremultipliesTheColourRefChannels)
{
    struct Case {
        uint32_t colour;
        uint8_t alpha;
        uint32_t pixel;
    };
    const Case cases[] = {
        {0x000000, 150, 0x96000000},
        {0x0000FF, 150, 0x96960000},  // COLORREF red lands in the red byte
        {0xFF0000, 255, 0xFF0000FF},  // COLORREF blue in the lowest byte
        {0xB76800, 128, 0x80003400 | 0x5B},
        {0xFFFFFF, 0, 0x00000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PremultipliedPixel(c.colour, c.alpha), c.pixel) << std::hex << c.colour;
}

TEST(ShadowImage, RowsWithoutThePartOfTheShapeGiveEmptySpans)
{
    // Rows 0 and 1 and row 5 are transparent; row 3 has a hole.
    const auto shape = [](int x, int y) { return y != 0 && y != 1 && y != 5 && !(y == 3 && x > 2 && x < 7); };
    const std::vector<tShadowSpan> spans = ScanShapeSpans(10, 6, shape);
    ASSERT_EQ(spans.size(), 6u);
    for (int row : {0, 1, 5}) {
        EXPECT_EQ(spans[row].start, 10) << row;
        EXPECT_EQ(spans[row].end, 0) << row;
        EXPECT_TRUE(spans[row].IsEmpty());
    }
    EXPECT_EQ(spans[3].start, 0);
    EXPECT_EQ(spans[3].end, 10);
    const auto corner = [](int x, int y) { return x >= 3 - y && x <= 6 + y; };
    const std::vector<tShadowSpan> diagonal = ScanShapeSpans(10, 3, corner);
    EXPECT_EQ(diagonal[0].start, 3);
    EXPECT_EQ(diagonal[0].end, 7);
    EXPECT_EQ(diagonal[2].start, 1);
    EXPECT_EQ(diagonal[2].end, 9);
}

TEST(ShadowImage, ErosionShrinksEverySideByOnePixelPerPass)
{
    const std::vector<tShadowSpan> full = ScanShapeSpans(20, 10, Rectangle);
    const std::vector<tShadowSpan> once = ErodeSpans(full, 20, 1);
    EXPECT_TRUE(once[0].IsEmpty());
    EXPECT_TRUE(once[9].IsEmpty());
    for (int y = 1; y < 9; ++y) {
        EXPECT_EQ(once[y].start, 1);
        EXPECT_EQ(once[y].end, 19);
    }
    const std::vector<tShadowSpan> thrice = ErodeSpans(full, 20, 3);
    EXPECT_TRUE(thrice[2].IsEmpty());
    EXPECT_EQ(thrice[3].start, 3);
    EXPECT_EQ(thrice[3].end, 17);
    EXPECT_TRUE(thrice[7].IsEmpty());
    // A shape thinner than twice the passes vanishes.
    EXPECT_TRUE(ErodeSpans(ScanShapeSpans(20, 5, Rectangle), 20, 3)[2].IsEmpty());
}

TEST(ShadowImage, WindowWithoutAnyShapeCastsNoShadow)
{
    const tShadowImage image = MakeShadow(kWidth, kHeight, [](int, int) { return false; }, Offsets(8, 8));
    for (uint32_t pixel : image.pixels)
        ASSERT_EQ(pixel, 0u);
}

}  // namespace
}  // namespace velunor
