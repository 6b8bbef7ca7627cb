// Hand coverage against a 64 x 64 supersampled reference of the same rotated rectangle.
#include "core/clockface/ClockRasterizer.h"
#include "core/clockface/HandCoverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <vector>

using namespace velunor;

namespace {

// Pictures are square with this side, so coverageMap can index a pixel as y * kImageSize + x.
constexpr int kImageSize = 256;
constexpr int kSamples = 64;

// A hand turning about centre, in pixels. The angle is in radians, clockwise from upright: at 0 a
// point's distance along the hand is centre.y - y, so length reaches up the picture and tail
// reaches down.
struct Hand {
    ClockPoint centre;
    double length, tail, width, angle;

    std::string describe() const
    {
        std::ostringstream text;
        text << "centre (" << centre.x << ", " << centre.y << ") length " << length << " tail " << tail
             << " width " << width << " angle " << angle;
        return text.str();
    }
};

// Fraction of the 64 x 64 sample points of pixel (px, py) inside the hand. Each sample row is cut
// by the four half-planes of the rectangle in its own frame (along the hand and across it).
double supersampledCoverage(const Hand& hand, int px, int py)
{
    const double s = std::sin(hand.angle), c = std::cos(hand.angle);
    int inside = 0;
    for (int j = 0; j < kSamples; ++j) {
        const double y = py + (j + 0.5) / kSamples;
        // The row starts without bounds and each limit call narrows it, so the order of the two
        // calls does not matter.
        double from = -1e9, to = 1e9;
        // along = (x - cx) * s - (y - cy) * c in [-tail, length]; across = (x - cx) * c + (y - cy) * s
        // in [-width / 2, width / 2].
        auto limit = [&](double slope, double offset, double low, double high) {
            // With a slope of 0, as sin gives at angle 0, x drops out of the inequality and the
            // division below would be by zero. The whole row then either passes or is emptied by
            // moving its end far to the left.
            if (slope == 0) {
                if (offset < low || offset > high)
                    to = -1e9;
                return;
            }
            double a = (low - offset) / slope, b = (high - offset) / slope;
            // Dividing by a negative slope turns the two bounds round, so they are put back in
            // ascending order.
            if (a > b)
                std::swap(a, b);
            from = std::max(from, hand.centre.x + a);
            to = std::min(to, hand.centre.x + b);
        };
        limit(s, -(y - hand.centre.y) * c, -hand.tail, hand.length);
        limit(c, (y - hand.centre.y) * s, -hand.width / 2, hand.width / 2);
        // Bounds may still be near 1e9, which times 64 would overflow the int conversions below.
        // Clamping to one pixel beyond either side keeps an outside bound outside, so the count
        // does not change.
        from = std::clamp(from, px - 1.0, px + 2.0);
        to = std::clamp(to, px - 1.0, px + 2.0);
        // Sample i lies at px + (i + 0.5) / 64, so the first one inside is the ceiling of (from -
        // px) * 64 - 0.5. With from = px + 0.25 that is 15.5, hence sample 16; with to = px + 0.75
        // the last is 47, giving 32 samples.
        const int first = std::max(0, int(std::ceil((from - px) * kSamples - 0.5)));
        const int last = std::min(kSamples - 1, int(std::floor((to - px) * kSamples - 0.5)));
        // An emptied row leaves last below first, and the zero keeps it from lowering the count.
        inside += std::max(0, last - first + 1);
    }
    return double(inside) / (kSamples * kSamples);
}

std::vector<double> coverageMap(const Hand& hand)
{
    const ClockRasterizer rasterizer(hand.centre);
    std::vector<CoveredPixel> covered;
    handCoverage(rasterizer.handCorners(hand.length, hand.tail, hand.width, hand.angle), kImageSize,
                 kImageSize, covered);
    std::vector<double> map(kImageSize * kImageSize, 0.0);
    for (const CoveredPixel& pixel : covered) {
        EXPECT_TRUE(pixel.x >= 0 && pixel.y >= 0 && pixel.x < kImageSize && pixel.y < kImageSize);
        EXPECT_GT(pixel.alpha, 0);
        EXPECT_LE(pixel.alpha, 1);
        double& slot = map[pixel.y * kImageSize + pixel.x];
        // The map starts at zero and alpha must be above zero, so a filled slot means the pixel
        // was listed before.
        EXPECT_EQ(slot, 0) << "pixel given twice: " << pixel.x << ", " << pixel.y;
        slot = pixel.alpha;
    }
    return map;
}

// Compares every pixel near the hand with the reference (pixels farther away must be untouched);
// returns the summed coverage.
double expectMatchesReference(const Hand& hand)
{
    const auto corners = ClockRasterizer(hand.centre).handCorners(hand.length, hand.tail, hand.width, hand.angle);
    // The box starts inside out, so the first corner sets all four sides. One extra pixel on each
    // side also puts the hand's direct neighbours to the test.
    int left = kImageSize, top = kImageSize, right = -1, bottom = -1;
    for (const ClockPoint& p : corners) {
        left = std::min(left, int(std::floor(p.x)) - 1);
        top = std::min(top, int(std::floor(p.y)) - 1);
        right = std::max(right, int(std::floor(p.x)) + 1);
        bottom = std::max(bottom, int(std::floor(p.y)) + 1);
    }
    const std::vector<double> map = coverageMap(hand);
    double sum = 0;
    int mismatches = 0;
    for (int py = 0; py < kImageSize; ++py) {
        for (int px = 0; px < kImageSize; ++px) {
            const double ours = map[py * kImageSize + px];
            sum += ours;
            const bool near = px >= left && px <= right && py >= top && py <= bottom;
            // Sampling is slow, so it runs only inside the box. Elsewhere the reference is 0, and
            // stray coverage above the tolerance still counts as a mismatch.
            const double reference = near ? supersampledCoverage(hand, px, py) : 0;
            // The counter rises only on a mismatch, so each hand reports at most three pixels.
            if (std::abs(ours - reference) > 0.02 && ++mismatches <= 3) {
                ADD_FAILURE() << hand.describe() << ": pixel (" << px << ", " << py << ") " << ours
                              << ", reference " << reference;
            }
        }
    }
    return sum;
}

std::vector<Hand> randomHands(int count)
{
    // The fixed seed makes a failing hand come back on the next run.
    std::mt19937 random(8);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    std::vector<Hand> hands;
    for (int i = 0; i < count; ++i) {
        // Even the longest hand stays in the picture: 146 + 100 and half the width end before 256,
        // and 110 - 100 stays above 0. The caller can therefore expect the full area.
        hands.push_back({{uniform(110, 146), uniform(110, 146)}, uniform(1, 100), uniform(0, 25),
                         uniform(0.3, 8), uniform(0, 2 * std::numbers::pi)});
    }
    return hands;
}

TEST(HandCoverageTest, RandomHandsAgreeWithSupersamplingAndHaveTheirArea)
{
    for (const Hand& hand : randomHands(300)) {
        const double sum = expectMatchesReference(hand);
        const double area = (hand.length + hand.tail) * hand.width;
        // The tolerance grows with the area, as small errors add up over more edge pixels on a
        // larger hand.
        EXPECT_NEAR(sum, area, 0.005 * area) << hand.describe();
    }
}

// The clock's own hands at the angles where the canonical position changes its case: upright,
// level, diagonal, just either side of them, and the angles of whole minutes.
TEST(HandCoverageTest, ClockHandsAtEveryCaseOfTheCanonicalPosition)
{
    const double quarter = std::numbers::pi / 2;
    std::vector<double> angles;
    for (int minute = 0; minute < 60; ++minute)
        angles.push_back(minute * 2 * std::numbers::pi / 60);
    for (int q = 0; q < 4; ++q) {
        // Minutes 0, 15, 30 and 45 already give the exact quarter turns, so the offsets add only
        // the diagonals and the near misses. For q = 0 the angle -1e-7 is negative, which must
        // work too.
        for (const double offset : {quarter / 2, 1e-7, -1e-7, quarter / 2 + 1e-7, quarter / 2 - 1e-7})
            angles.push_back(q * quarter + offset);
    }
    const Hand shapes[] = {{{114, 114}, 56, 16, 4, 0}, {{114, 114}, 70, 18, 3, 0}, {{114, 114}, 86, 20, 2, 0},
                           {{91.5, 90.25}, 68, 16, 2, 0}};
    // The hand is a copy, so the zero angle in the table is only a placeholder replaced for each
    // of the 80 angles.
    for (Hand hand : shapes) {
        for (const double angle : angles) {
            hand.angle = angle;
            const double sum = expectMatchesReference(hand);
            EXPECT_NEAR(sum, (hand.length + hand.tail) * hand.width, 0.01) << hand.describe();
        }
    }
}

TEST(HandCoverageTest, HandReachingOutOfThePictureIsCutAtItsBorder)
{
    for (const double angle : {0.3, 1.9, 3.6, 5.5}) {
        // From this corner each of the four angles pushes the length or the tail over the left or
        // the bottom edge. Part of the area is lost, so only the pixels are compared, not the sum.
        const Hand hand{{20, 236}, 120, 40, 5, angle};
        expectMatchesReference(hand);
    }
}

TEST(HandCoverageTest, RectangleWiderThanLongIsStillExact)
{
    for (const double angle : {0.0, 0.4, 1.2, 2.7}) {
        const Hand hand{{128, 128}, 1.5, 0.5, 9, angle};
        const double sum = expectMatchesReference(hand);
        // (1.5 + 0.5) * 9 = 18 at each angle.
        EXPECT_NEAR(sum, 18, 0.01);
    }
}

}  // namespace
