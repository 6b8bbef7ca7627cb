// Discs: which pixels they touch and how much of each.
#include "core/clockface/ClockRasterizer.h"
#include "core/clockface/DiscCoverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace velunor;

namespace {

// Checks which pixels of a 40 by 40 picture a disc touches and how strongly, once through the
// rasterizer's drawing and otherwise on the list that discCoverage() fills. The yardstick is a
// simple count of pixel corners within the radius, kept apart from the code under test. Random
// discs lie wholly inside the picture, and one fixed disc crosses its edge.
constexpr int kSize = 40;

// Pixel (px, py) spans one unit each way, and i runs through its corners: i % 2 steps right, i / 2
// steps down. For centre (20, 20) and radius 1.2, pixel (19, 19) has three corners inside and (21,
// 19) only one, (21, 20).
int cornersInside(ClockPoint centre, double radius, int px, int py)
{
    int inside = 0;
    for (int i = 0; i < 4; ++i)
        inside += std::hypot(px + i % 2 - centre.x, py + i / 2 - centre.y) <= radius;
    return inside;
}

TEST(DiscCoverageTest, PinOnAPixelCornerChangesTheFourAroundItAndTheEightBeyond)
{
    RgbImage image(kSize, kSize, {0, 0, 0});
    ClockRasterizer({20, 20}).drawDisc(image, {20, 20}, 1.2, {220, 220, 220});

    std::set<std::pair<int, int>> changed;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (image.pixel(x, y) != Rgb{0, 0, 0})
                changed.insert({x, y});
        }
    }
    // Five corners lie within 1.2: the centre and the four at distance 1. The diagonal ones, at
    // 1.41, do not, so (21, 21) stays black.
    const std::set<std::pair<int, int>> expected{
        {19, 19}, {20, 19}, {19, 20}, {20, 20},  // around the corner
        {21, 19}, {21, 20}, {18, 19}, {18, 20},  // sharing the corners (21, 20) and (19, 20)
        {19, 21}, {20, 21}, {19, 18}, {20, 18},  // sharing (20, 21) and (20, 19)
    };
    EXPECT_EQ(changed, expected);
}

TEST(DiscCoverageTest, OnlyPixelsWithACornerInTheDiscAreTouched)
{
    std::mt19937 random(12);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    for (int i = 0; i < 300; ++i) {
        const ClockPoint centre{uniform(8, 32), uniform(8, 32)};
        // The largest disc reaches 7.5 from a centre at least 8 from the edge, so nothing is cut
        // off. The smallest may hold no corner at all.
        const double radius = uniform(0.2, 7.5);
        std::vector<CoveredPixel> covered;
        discCoverage(centre, radius, kSize, kSize, covered);
        std::set<std::pair<int, int>> seen;
        for (const CoveredPixel& pixel : covered) {
            const int inside = cornersInside(centre, radius, pixel.x, pixel.y);
            EXPECT_GT(inside, 0) << "radius " << radius << " pixel " << pixel.x << ", " << pixel.y;
            EXPECT_GT(pixel.alpha, 0);
            EXPECT_LE(pixel.alpha, 1);
            if (inside == 4) {
                EXPECT_EQ(pixel.alpha, 1);
            }
            // insert() reports false for a repeated pixel, which would be blended twice when
            // drawn.
            EXPECT_TRUE(seen.insert({pixel.x, pixel.y}).second);
        }
        // Every pixel with all four corners inside is there, fully covered.
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (cornersInside(centre, radius, x, y) == 4) {
                    EXPECT_TRUE(seen.count({x, y})) << "radius " << radius << " pixel " << x << ", " << y;
                }
            }
        }
    }
}

// With the arcs replaced by chords and grazed pixels left out, a disc of a few pixels' radius
// keeps all but a few per cent of its area, and never gains any.
TEST(DiscCoverageTest, LargeDiscsKeepNearlyTheirArea)
{
    std::mt19937 random(21);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    for (int i = 0; i < 100; ++i) {
        const ClockPoint centre{uniform(15, 25), uniform(15, 25)};
        const double radius = uniform(4, 10);
        std::vector<CoveredPixel> covered;
        discCoverage(centre, radius, kSize, kSize, covered);
        double sum = 0;
        for (const CoveredPixel& pixel : covered)
            sum += pixel.alpha;
        const double area = std::numbers::pi * radius * radius;
        // No tolerance is needed above, since chords lie inside the circle. At radius 4 the area
        // is 50.27 and the sum must exceed 48.76.
        EXPECT_LE(sum, area);
        EXPECT_GT(sum, 0.97 * area) << "radius " << radius;
    }
}

TEST(DiscCoverageTest, DiscAtThePicturesEdgeStaysInside)
{
    std::vector<CoveredPixel> covered;
    // Reaches from -5 to 7 across and from 33 to 45 down, so it crosses two edges.
    discCoverage({1, 39}, 6, kSize, kSize, covered);
    ASSERT_FALSE(covered.empty());
    for (const CoveredPixel& pixel : covered)
        EXPECT_TRUE(pixel.x >= 0 && pixel.y >= 0 && pixel.x < kSize && pixel.y < kSize);
}

}  // namespace
