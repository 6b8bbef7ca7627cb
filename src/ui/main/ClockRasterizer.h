#pragma once
// Draws the clock's hands and discs into a 24-bit picture with exact-area anti-aliasing: every
// pixel a shape touches is blended with the fraction of its square that the shape covers.
#include "ui/main/ClockGeometry.h"
#include "ui/main/RgbImage.h"

#include <array>
#include <vector>

namespace velunor {

class ClockRasterizer {
public:
    // Angles are in radians, clockwise from 12 o'clock, about the given centre.
    ClockRasterizer(RgbImage& target, ClockPoint centre);

    // The point turned clockwise (screen y grows downwards) about the centre.
    ClockPoint RotatePoint(ClockPoint p, double angle) const;
    // The rectangle from length above the centre to tail below it, width wide, turned by angle:
    // tip left, tail left, tail right, tip right.
    std::array<ClockPoint, 4> HandCorners(double length, double tail, double width, double angle) const;

    void DrawHand(double length, double tail, double width, double angle, Rgb colour);
    void DrawDisc(ClockPoint centre, double radius, Rgb colour);

private:
    void BlendCovered(Rgb colour);

    RgbImage& target_;
    ClockPoint centre_;
    std::vector<CoveredPixel> covered_;
};

}  // namespace velunor
