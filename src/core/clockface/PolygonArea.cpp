#include "core/clockface/PolygonArea.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velunor {

namespace {

// Points closer than this count as the same point, directions closer than this as one direction.
constexpr double kSamePoint = 1e-9;
constexpr double kSameDirection = 1e-10;

// Direction from the leftmost point, as a number that grows with the slope: every other point
// lies at or right of it, so the key runs from -1 (straight up) to 1 (straight down). A point on
// top of the leftmost one sorts first and adds no area.
double directionKey(ClockPoint from, ClockPoint to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double extent = std::abs(dx) + std::abs(dy);
    if (extent < kSamePoint)
        return 2;
    return dy / extent;
}

double distanceSquared(ClockPoint a, ClockPoint b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

double cross(ClockPoint origin, ClockPoint a, ClockPoint b)
{
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

}  // namespace

double polygonArea(std::span<const ClockPoint> points)
{
    if (points.size() < 3 || points.size() > kMaxPolygonPoints)
        return 0;
    const auto leftmost = std::min_element(points.begin(), points.end(), [](ClockPoint a, ClockPoint b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    const ClockPoint origin = *leftmost;

    // Steepest first; a handful of points, so a plain insertion sort (ties keep their order).
    struct Entry {
        double key;
        ClockPoint point;
    };
    std::array<Entry, kMaxPolygonPoints> sorted;
    size_t count = 0;
    for (auto p = points.begin(); p != points.end(); ++p) {
        if (p == leftmost)
            continue;
        const Entry entry{directionKey(origin, *p), *p};
        size_t j = count++;
        for (; j > 0 && sorted[j - 1].key < entry.key; --j)
            sorted[j] = sorted[j - 1];
        sorted[j] = entry;
    }

    // A fan of triangles from the leftmost point. Of points in one direction only the farthest
    // is a corner; a nearer one lies on a side through the leftmost point.
    double twiceArea = 0;
    bool haveCorner = false;
    ClockPoint previous;
    for (size_t i = 0; i < count;) {
        const double key = sorted[i].key;
        ClockPoint farthest = sorted[i].point;
        for (++i; i < count && key - sorted[i].key <= kSameDirection; ++i) {
            if (distanceSquared(origin, sorted[i].point) > distanceSquared(origin, farthest))
                farthest = sorted[i].point;
        }
        if (haveCorner)
            twiceArea += std::abs(cross(origin, previous, farthest));
        previous = farthest;
        haveCorner = true;
    }
    return twiceArea / 2;
}

}  // namespace velunor
