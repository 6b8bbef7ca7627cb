#pragma once
// Area of a convex polygon given by its points in any order.
#include "ui/main/ClockGeometry.h"

#include <span>

namespace velunor {

// The points may repeat and may include points on the polygon's sides; they are reordered.
double PolygonArea(std::span<ClockPoint> points);

}  // namespace velunor
