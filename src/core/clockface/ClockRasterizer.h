#pragma once
// Draws the clock's hands and discs into a 24-bit picture with exact-area anti-aliasing: every
// pixel a shape touches is blended with the fraction of its square that the shape covers.
#include "core/clockface/ClockGeometry.h"
#include "core/clockface/RgbImage.h"
#include "core/clockface/RowSpans.h"

#include <array>
#include <utility>
#include <vector>

namespace velunor {

class ClockRasterizer {
public:
    // Angles are in radians, clockwise from 12 o'clock, about the given centre.
    explicit ClockRasterizer(ClockPoint centre);

    // The point turned clockwise (screen y grows downwards) about the centre.
    ClockPoint rotatePoint(ClockPoint p, double angle) const;
    // The rectangle from length above the centre to tail below it, width wide, turned by angle:
    // tip left, tail left, tail right, tip right.
    std::array<ClockPoint, 4> handCorners(double length, double tail, double width, double angle) const;

    void drawHand(RgbImage& target, double length, double tail, double width, double angle, Rgb colour);
    // A clock's discs never move, so each disc's coverage is worked out once and kept.
    void drawDisc(RgbImage& target, ClockPoint centre, double radius, Rgb colour);
    // Every pixel drawn since the last call, in the picture's pixels; the next spans start empty.
    RowSpans takeTouched() { return std::exchange(touched_, RowSpans(touched_.height())); }

private:
    struct Disc {
        ClockPoint centre;
        double radius;
        int width, height;
        std::vector<CoveredPixel> pixels;
    };

    const std::vector<CoveredPixel>& discPixels(ClockPoint centre, double radius, int width, int height);
    void blend(RgbImage& target, const std::vector<CoveredPixel>& pixels, Rgb colour);

    ClockPoint centre_;
    std::vector<CoveredPixel> handPixels_;
    std::vector<Disc> discs_;
    RowSpans touched_;
};

}  // namespace velunor
