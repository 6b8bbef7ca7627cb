/*
 * Finds the pixels a disc covers by testing each one in its clamped bounding box. For a pixel on
 * the rim it gathers the corners inside the circle and the points where the circle crosses the
 * pixel's borders, then takes the area of the polygon they span.
 */
#include "core/clockface/DiscCoverage.h"

#include "core/clockface/PolygonArea.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velunor {

namespace {

// Area of pixel (px, py) inside the chord polygon: the pixel's corners in the disc and the
// circle's crossings with the pixel's sides.
double pixelInDisc(ClockPoint centre, double radius, int px, int py)
{
    const double r2 = radius * radius;
    // At most four corners plus two crossings on each of four borders.
    std::array<ClockPoint, 12> points;
    size_t count = 0;
    for (int i = 0; i < 4; ++i) {
        const double x = px + i % 2, y = py + i / 2;
        if ((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y) <= r2)
            points[count++] = {double(i % 2), double(i / 2)};
    }
    // A disc is convex, so four inside corners mean the whole pixel is inside.
    if (count == 4)
        return 1;
    if (count == 0)
        return 0;
    // A side may be crossed twice when the circle bulges through it between two outside corners.
    for (const int side : {0, 1}) {
        // Crossings are relative to the pixel. With centre (10, 10), radius 5 and pixel (14, 10),
        // three corners are inside and the lower border is crossed at x = 0.899, giving an area of
        // about 0.95.
        const double dy = centre.y - (py + side);
        const double t = r2 - dy * dy;
        if (t >= 0) {
            for (const double x : {centre.x - std::sqrt(t) - px, centre.x + std::sqrt(t) - px}) {
                if (x >= 0 && x <= 1)
                    points[count++] = {x, double(side)};
            }
        }
        const double dx = centre.x - (px + side);
        const double s = r2 - dx * dx;
        if (s >= 0) {
            for (const double y : {centre.y - std::sqrt(s) - py, centre.y + std::sqrt(s) - py}) {
                if (y >= 0 && y <= 1)
                    points[count++] = {double(side), y};
            }
        }
    }
    return polygonArea(std::span(points.data(), count));
}

}  // namespace

void discCoverage(ClockPoint centre, double radius, int width, int height,
                  std::vector<CoveredPixel>& covered)
{
    // Also rejects NaN, and keeps the conversions to int below in range.
    if (!(radius > 0 && radius < 1e6 && std::abs(centre.x) < 1e6 && std::abs(centre.y) < 1e6))
        return;
    const int firstX = std::max(0, int(std::trunc(centre.x - radius)));
    const int lastX = std::min(width - 1, int(std::trunc(centre.x + radius)));
    const int firstY = std::max(0, int(std::trunc(centre.y - radius)));
    const int lastY = std::min(height - 1, int(std::trunc(centre.y + radius)));
    for (int py = firstY; py <= lastY; ++py) {
        for (int px = firstX; px <= lastX; ++px) {
            const double alpha = snapCoverage(pixelInDisc(centre, radius, px, py));
            if (alpha > 0)
                covered.push_back({px, py, alpha});
        }
    }
}

}  // namespace velunor
