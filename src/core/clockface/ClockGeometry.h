#pragma once
// Points and per-pixel coverage shared by the clock's shape rasterizers.
namespace velunor {

// A point in pixel units; pixel (x, y) is the unit square from (x, y) to (x + 1, y + 1).
struct ClockPoint {
    double x = 0;
    double y = 0;
};

// A pixel and the fraction of its square that a shape covers, 0 < alpha <= 1.
struct CoveredPixel {
    int x = 0;
    int y = 0;
    double alpha = 0;
};

// Coverage with rounding noise removed. The hand angles are single precision, so a hand at 90
// degrees is off by up to 1e-7 radians; a pixel it all but fully covers must still come out in
// the hand's exact colour, because the blend truncates. 1e-5 is far below one colour step.
inline double snapCoverage(double alpha)
{
    constexpr double kNoise = 1e-5;
    if (alpha < kNoise)
        return 0;
    if (alpha > 1 - kNoise)
        return 1;
    return alpha;
}

}  // namespace velunor
