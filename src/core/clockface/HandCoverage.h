#pragma once
// Exact-area coverage of a clock hand, a rectangle at any angle, pixel by pixel.
#include "core/clockface/ClockGeometry.h"

#include <array>
#include <vector>

namespace velunor {

// The hand's corners in order around it: tip left, tail left, tail right, tip right (before
// rotation). Only pixels inside width x height are given; pixels the hand misses are left out.
void handCoverage(const std::array<ClockPoint, 4>& corners, int width, int height,
                  std::vector<CoveredPixel>& covered);

}  // namespace velunor
