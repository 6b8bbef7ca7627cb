#include "ui/main/ClockRasterizer.h"

#include "ui/main/DiscCoverage.h"
#include "ui/main/HandCoverage.h"
#include "ui/main/PixelBlend.h"

#include <cmath>

namespace velunor {

ClockRasterizer::ClockRasterizer(RgbImage& target, ClockPoint centre) : target_(target), centre_(centre)
{
    constexpr size_t kTypicalPixels = 1024;
    covered_.reserve(kTypicalPixels);
}

ClockPoint ClockRasterizer::RotatePoint(ClockPoint p, double angle) const
{
    const double radius = std::hypot(p.x - centre_.x, p.y - centre_.y);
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

void ClockRasterizer::DrawHand(double length, double tail, double width, double angle, Rgb colour)
{
    if (!(length + tail > 0 && width > 0))
        return;
    covered_.clear();
    HandCoverage(HandCorners(length, tail, width, angle), target_.Width(), target_.Height(), covered_);
    BlendCovered(colour);
}

void ClockRasterizer::DrawDisc(ClockPoint centre, double radius, Rgb colour)
{
    covered_.clear();
    DiscCoverage(centre, radius, target_.Width(), target_.Height(), covered_);
    BlendCovered(colour);
}

void ClockRasterizer::BlendCovered(Rgb colour)
{
    for (const CoveredPixel& pixel : covered_)
        target_.SetPixel(pixel.x, pixel.y, BlendPixel(target_.Pixel(pixel.x, pixel.y), colour, pixel.alpha));
}

}  // namespace velunor
