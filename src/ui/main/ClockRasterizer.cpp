/*
 * Turns hands and discs into lists of covered pixels and blends a colour into the image by each
 * pixel's share of cover. A hand is computed anew for each call, into a list whose memory is
 * reused. A disc is computed once for its centre, radius and image size and then found again in
 * discs_.
 */
#include "ui/main/ClockRasterizer.h"

#include "ui/main/DiscCoverage.h"
#include "ui/main/HandCoverage.h"
#include "ui/main/PixelBlend.h"

#include <cmath>

namespace velunor {

ClockRasterizer::ClockRasterizer(ClockPoint centre) : centre_(centre) {}

ClockPoint ClockRasterizer::RotatePoint(ClockPoint p, double angle) const
{
    const double radius = std::hypot(p.x - centre_.x, p.y - centre_.y);
    // The swapped atan2 arguments measure clockwise from 12 o'clock: a point 10 right of the
    // centre gives atan2(10, 0), a quarter turn. Turned by another quarter, it ends 10 below the
    // centre.
    const double direction = std::atan2(p.x - centre_.x, centre_.y - p.y) + angle;
    return {centre_.x + radius * std::sin(direction), centre_.y - radius * std::cos(direction)};
}

std::array<ClockPoint, 4> ClockRasterizer::HandCorners(double length, double tail, double width,
                                                       double angle) const
{
    const double left = centre_.x - width / 2, right = centre_.x + width / 2;
    const double tip = centre_.y - length, back = centre_.y + tail;
    return {RotatePoint({left, tip}, angle), RotatePoint({left, back}, angle),
            RotatePoint({right, back}, angle), RotatePoint({right, tip}, angle)};
}

void ClockRasterizer::DrawHand(RgbImage& target, double length, double tail, double width, double angle,
                               Rgb colour)
{
    // Written as a negation so that NaN sizes are refused too.
    if (!(length + tail > 0 && width > 0))
        return;
    handPixels_.clear();
    HandCoverage(HandCorners(length, tail, width, angle), target.Width(), target.Height(), handPixels_);
    Blend(target, handPixels_, colour);
}

void ClockRasterizer::DrawDisc(RgbImage& target, ClockPoint centre, double radius, Rgb colour)
{
    Blend(target, DiscPixels(centre, radius, target.Width(), target.Height()), colour);
}

const std::vector<CoveredPixel>& ClockRasterizer::DiscPixels(ClockPoint centre, double radius, int width,
                                                             int height)
{
    // The colour is not part of the key, since it is applied only in Blend. Radii must match
    // exactly.
    for (const Disc& disc : discs_) {
        if (disc.centre.x == centre.x && disc.centre.y == centre.y && disc.radius == radius &&
            disc.width == width && disc.height == height)
            return disc.pixels;
    }
    Disc& disc = discs_.emplace_back(Disc{centre, radius, width, height, {}});
    DiscCoverage(centre, radius, width, height, disc.pixels);
    return disc.pixels;
}

void ClockRasterizer::Blend(RgbImage& target, const std::vector<CoveredPixel>& pixels, Rgb colour)
{
    for (const CoveredPixel& pixel : pixels) {
        // A fully covered pixel takes the colour without a read of the old one.
        if (pixel.alpha == 1)
            target.SetPixel(pixel.x, pixel.y, colour);
        else
            target.SetPixel(pixel.x, pixel.y, BlendPixel(target.Pixel(pixel.x, pixel.y), colour, pixel.alpha));
    }
}

}  // namespace velunor
