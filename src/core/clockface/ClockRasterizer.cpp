/*
 * Turns hands and discs into lists of covered pixels and blends these into the target. A hand's
 * corners are rotated about the centre and its coverage is recomputed on each draw, while a disc's
 * list is looked up in discs_. Both paths end in blend, which also adds each pixel to touched_
 * until takeTouched hands the spans over.
 */
#include "core/clockface/ClockRasterizer.h"

#include "core/clockface/DiscCoverage.h"
#include "core/clockface/HandCoverage.h"
#include "core/clockface/PixelBlend.h"

#include <cmath>

namespace velunor {

ClockRasterizer::ClockRasterizer(ClockPoint centre) : centre_(centre) {}

ClockPoint ClockRasterizer::rotatePoint(ClockPoint p, double angle) const
{
    const double radius = std::hypot(p.x - centre_.x, p.y - centre_.y);
    // The swapped atan2 arguments measure from 12 o'clock, clockwise. A point 10 above the centre
    // has direction 0; turned by pi/2 it lands 10 to the right.
    const double direction = std::atan2(p.x - centre_.x, centre_.y - p.y) + angle;
    return {centre_.x + radius * std::sin(direction), centre_.y - radius * std::cos(direction)};
}

std::array<ClockPoint, 4> ClockRasterizer::handCorners(double length, double tail, double width,
                                                       double angle) const
{
    const double left = centre_.x - width / 2, right = centre_.x + width / 2;
    const double tip = centre_.y - length, back = centre_.y + tail;
    return {rotatePoint({left, tip}, angle), rotatePoint({left, back}, angle),
            rotatePoint({right, back}, angle), rotatePoint({right, tip}, angle)};
}

void ClockRasterizer::drawHand(RgbImage& target, double length, double tail, double width, double angle,
                               Rgb colour)
{
    // Written as a negated test so that a NaN size is rejected too.
    if (!(length + tail > 0 && width > 0))
        return;
    handPixels_.clear();
    handCoverage(handCorners(length, tail, width, angle), target.width(), target.height(), handPixels_);
    blend(target, handPixels_, colour);
}

void ClockRasterizer::drawDisc(RgbImage& target, ClockPoint centre, double radius, Rgb colour)
{
    blend(target, discPixels(centre, radius, target.width(), target.height()), colour);
}

const std::vector<CoveredPixel>& ClockRasterizer::discPixels(ClockPoint centre, double radius, int width,
                                                             int height)
{
    for (const Disc& disc : discs_) {
        if (disc.centre.x == centre.x && disc.centre.y == centre.y && disc.radius == radius &&
            disc.width == width && disc.height == height)
            return disc.pixels;
    }
    // Adding a disc may move the others, so a returned reference holds only until the next call
    // that adds one; drawDisc uses it at once.
    Disc& disc = discs_.emplace_back(Disc{centre, radius, width, height, {}});
    discCoverage(centre, radius, width, height, disc.pixels);
    return disc.pixels;
}

void ClockRasterizer::blend(RgbImage& target, const std::vector<CoveredPixel>& pixels, Rgb colour)
{
    // Spans are kept per row, so a target of another height starts them afresh and drops what was
    // noted.
    if (touched_.height() != target.height())
        touched_ = RowSpans(target.height());
    for (const CoveredPixel& pixel : pixels) {
        touched_.add(pixel.x, pixel.y);
        if (pixel.alpha == 1)
            target.setPixel(pixel.x, pixel.y, colour);
        else
            target.setPixel(pixel.x, pixel.y, blendPixel(target.pixel(pixel.x, pixel.y), colour, pixel.alpha));
    }
}

}  // namespace velunor
