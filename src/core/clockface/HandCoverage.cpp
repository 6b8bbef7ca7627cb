#include "core/clockface/HandCoverage.h"

#include "core/clockface/PolygonArea.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace velunor {

namespace {

// One scan routine serves every angle: the hand is first brought into a canonical position in
// which its long sides run at a slope k between 0 and 1 (down to the right). Transposing swaps x
// and y; mirroring turns y into -y, so that canonical pixel row r is screen row -r - 1.
struct CanonicalFrame {
    bool transposed = false;
    bool mirrored = false;

    ClockPoint toCanonical(ClockPoint p) const
    {
        if (transposed)
            std::swap(p.x, p.y);
        if (mirrored)
            p.y = -p.y;
        return p;
    }

    void toScreen(int column, int row, int& x, int& y) const
    {
        if (mirrored)
            row = -row - 1;
        x = transposed ? row : column;
        y = transposed ? column : row;
    }
};

// The hand in canonical position: c0 <= y - k*x <= c2 between the long sides (edge 0 above,
// edge 2 below) and q1 <= x + k*y <= q3 between the short ends (edge 1 left, edge 3 right).
// Corners: P2 leftmost (edges 1 and 2), P1 (edges 0 and 1), P3 (edges 2 and 3), P0 rightmost.
struct CanonicalHand {
    double k = 0;
    double c0 = 0, c2 = 0;
    double q1 = 0, q3 = 0;
    std::array<ClockPoint, 4> corners;

    ClockPoint corner(double c, double q) const
    {
        const double x = (q - k * c) / (1 + k * k);
        return {x, k * x + c};
    }
};

CanonicalHand makeCanonicalHand(const std::array<ClockPoint, 4>& canonical, double k)
{
    CanonicalHand hand;
    hand.k = k;
    hand.c0 = hand.q1 = std::numeric_limits<double>::infinity();
    hand.c2 = hand.q3 = -std::numeric_limits<double>::infinity();
    for (const ClockPoint& p : canonical) {
        hand.c0 = std::min(hand.c0, p.y - k * p.x);
        hand.c2 = std::max(hand.c2, p.y - k * p.x);
        hand.q1 = std::min(hand.q1, p.x + k * p.y);
        hand.q3 = std::max(hand.q3, p.x + k * p.y);
    }
    hand.corners = {hand.corner(hand.c0, hand.q3), hand.corner(hand.c0, hand.q1),
                    hand.corner(hand.c2, hand.q1), hand.corner(hand.c2, hand.q3)};
    return hand;
}

// Area of the column strip [left, left + 1] that lies above Y and below the line y = k*x + c,
// with e the line's height at the strip's left side: a triangle while Y has not passed the line
// inside the strip, a trapezoid after.
double areaBelowLine(double Y, double e, double k)
{
    const double d = Y - e;
    if (d <= 0)
        return 0;
    if (d <= k)
        return d * d / (2 * k);
    return d - k / 2;
}

// Area of the pixel square at (u, r) inside the hand: the square, relative to its corner, cut by
// each of the hand's four sides that crosses it, leaves the convex polygon inside the hand.
double pixelCoverage(const CanonicalHand& hand, int u, int r)
{
    const double k = hand.k;
    // Each side as a half-plane nx * x + ny * y + d >= 0 on the hand's side, pixel-relative.
    const double y0 = hand.c0 - r + k * u, y2 = hand.c2 - r + k * u;  // long sides y = k*x + y0|y2
    const double x1 = hand.q1 - u - k * r, x3 = hand.q3 - u - k * r;  // short ends x + k*y = x1|x3
    const std::array<std::array<double, 3>, 4> sides{{{-k, 1, -y0}, {k, -1, y2}, {1, k, -x1}, {-1, -k, x3}}};

    std::array<ClockPoint, 8> polygon{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    size_t count = 4;
    for (const auto& [nx, ny, d] : sides) {
        std::array<double, 8> value;
        bool allInside = true, allOutside = true;
        for (size_t i = 0; i < count; ++i) {
            value[i] = nx * polygon[i].x + ny * polygon[i].y + d;
            allInside = allInside && value[i] >= 0;
            allOutside = allOutside && value[i] <= 0;
        }
        if (allOutside)
            return 0;
        if (allInside)
            continue;
        std::array<ClockPoint, 8> kept;
        size_t keptCount = 0;
        for (size_t i = 0; i < count; ++i) {
            const size_t j = (i + 1) % count;
            if (value[i] >= 0)
                kept[keptCount++] = polygon[i];
            if ((value[i] < 0) != (value[j] < 0)) {
                const double t = value[i] / (value[i] - value[j]);
                kept[keptCount++] = {polygon[i].x + t * (polygon[j].x - polygon[i].x),
                                     polygon[i].y + t * (polygon[j].y - polygon[i].y)};
            }
        }
        polygon = kept;
        count = keptCount;
    }
    return polygonArea(std::span(polygon.data(), count));
}

enum class EndTest { Body, Skip, Clip };

// Where the pixel at (u, r) lies against one short end's line x + k*y = q: wholly inside the
// hand's side of it, wholly beyond it, or cut by it.
EndTest testLeftEnd(const CanonicalHand& hand, int u, int r)
{
    if ((u + 1) + hand.k * (r + 1) <= hand.q1)
        return EndTest::Skip;
    return u + hand.k * r < hand.q1 ? EndTest::Clip : EndTest::Body;
}

EndTest testRightEnd(const CanonicalHand& hand, int u, int r)
{
    if (u + hand.k * r >= hand.q3)
        return EndTest::Skip;
    return (u + 1) + hand.k * (r + 1) > hand.q3 ? EndTest::Clip : EndTest::Body;
}

// Inclusive range [first, last] clamped to [low, high]; false when nothing is left.
bool clamp(int& first, int& last, int low, int high)
{
    first = std::max(first, low);
    last = std::min(last, high);
    return first <= last;
}

int floorToInt(double v)
{
    return int(std::floor(v));
}

}  // namespace

void handCoverage(const std::array<ClockPoint, 4>& corners, int width, int height,
                  std::vector<CoveredPixel>& covered)
{
    for (const ClockPoint& p : corners) {
        // Far outside any picture (or not a number): nothing to draw, and no endless loop.
        if (!(std::abs(p.x) < 1e6 && std::abs(p.y) < 1e6))
            return;
    }
    // The long sides run from the tail (corner 1) to the tip (corner 0).
    const double dx = corners[0].x - corners[1].x;
    const double dy = corners[0].y - corners[1].y;
    if (dx == 0 && dy == 0)
        return;
    CanonicalFrame frame;
    frame.transposed = std::abs(dy) > std::abs(dx);
    const double along = frame.transposed ? dy : dx;
    const double across = frame.transposed ? dx : dy;
    frame.mirrored = across * along < 0;
    const double k = std::abs(across / along);

    std::array<ClockPoint, 4> canonical;
    for (size_t i = 0; i < corners.size(); ++i)
        canonical[i] = frame.toCanonical(corners[i]);
    const CanonicalHand hand = makeCanonicalHand(canonical, k);
    if (!(hand.c2 > hand.c0 && hand.q3 > hand.q1))
        return;

    // Canonical pixel ranges that map into the picture.
    const int columns = frame.transposed ? height : width;
    const int rows = frame.transposed ? width : height;
    const int rowLow = frame.mirrored ? -rows : 0;
    const int rowHigh = frame.mirrored ? -1 : rows - 1;

    const double x0 = hand.corners[0].x, x1 = hand.corners[1].x;
    const double x2 = hand.corners[2].x, x3 = hand.corners[3].x;
    // Every column from the leftmost corner's to the rightmost corner's, that one included.
    int firstColumn = floorToInt(x2), lastColumn = floorToInt(x0);
    if (!clamp(firstColumn, lastColumn, 0, columns - 1))
        return;
    for (int u = firstColumn; u <= lastColumn; ++u) {
        const double top = k * u + hand.c0;     // edge 0 at the column's left side
        const double bottom = k * u + hand.c2;  // edge 2 at the column's left side
        int firstRow = floorToInt(top), lastRow = floorToInt(bottom + k);
        if (!clamp(firstRow, lastRow, rowLow, rowHigh))
            continue;
        // Only columns that reach past a short end's inner corner can be cut by it.
        const bool nearLeftEnd = u < x1;
        const bool nearRightEnd = u + 1 > x3;
        // Rows wholly between the long sides across the column: below edge 0 at its right side,
        // above edge 2 at its left side.
        const int firstFullRow = int(std::ceil(top + k)), lastFullRow = floorToInt(bottom) - 1;
        // Area of the column strip between the long sides and above row border Y, carried down
        // the column so that each body pixel costs one difference.
        auto cumulative = [&](double Y) { return areaBelowLine(Y, top, k) - areaBelowLine(Y, bottom, k); };
        double above = 0;
        bool aboveKnown = false;
        for (int r = firstRow; r <= lastRow; ++r) {
            double alpha = 1;
            if (r >= firstFullRow && r <= lastFullRow) {
                aboveKnown = false;
            } else {
                if (!aboveKnown)
                    above = cumulative(r);
                const double through = cumulative(r + 1);
                alpha = through - above;
                above = through;
                aboveKnown = true;
            }
            const EndTest left = nearLeftEnd ? testLeftEnd(hand, u, r) : EndTest::Body;
            const EndTest right = nearRightEnd ? testRightEnd(hand, u, r) : EndTest::Body;
            if (left == EndTest::Skip || right == EndTest::Skip)
                continue;
            if (left == EndTest::Clip || right == EndTest::Clip)
                alpha = pixelCoverage(hand, u, r);
            alpha = snapCoverage(alpha);
            if (alpha <= 0)
                continue;
            CoveredPixel pixel;
            frame.toScreen(u, r, pixel.x, pixel.y);
            pixel.alpha = alpha;
            covered.push_back(pixel);
        }
    }
}

}  // namespace velunor
