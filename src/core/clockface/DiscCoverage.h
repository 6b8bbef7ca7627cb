#pragma once
// Coverage of a filled circle, the arc through each pixel replaced by its chord.
#include "core/clockface/ClockGeometry.h"

#include <vector>

namespace velunor {

// Only pixels inside width x height are given. A pixel counts only when at least one of its
// corners lies in the disc, so a pixel the circle merely grazes keeps its colour.
void discCoverage(ClockPoint centre, double radius, int width, int height,
                  std::vector<CoveredPixel>& covered);

}  // namespace velunor
