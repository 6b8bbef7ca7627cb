#pragma once
// Area of a convex polygon given by its points in any order.
#include "core/clockface/ClockGeometry.h"

#include <cstddef>
#include <span>

namespace velunor {

// Enough for a pixel square clipped by a rectangle or a disc, with repeats.
constexpr std::size_t kMaxPolygonPoints = 32;

// The points may repeat and may include points on the polygon's sides. More than
// kMaxPolygonPoints points is not a shape of ours and gives 0.
double polygonArea(std::span<const ClockPoint> points);

}  // namespace velunor
