#include "core/clockface/ClockFace.h"

#include <numbers>

namespace velunor {

namespace {

constexpr double kRadiansPerMinuteMark = 2 * std::numbers::pi / 60;
// The pin over all hands.
constexpr double kPinRadius = 1.2;
constexpr Rgb kPinColour{220, 220, 220};

Rgb toRgb(ColorRef colour)
{
    return {redOf(colour), greenOf(colour), blueOf(colour)};
}

}  // namespace

HandAngles clockHandAngles(int hour, int minute, int second, int milliseconds)
{
    HandAngles angles;
    angles.second = float((second + milliseconds / 1000.0) * kRadiansPerMinuteMark);
    angles.minute = float(minute * kRadiansPerMinuteMark + angles.second / 60.0);
    angles.hour = float((hour % 12) * 5 * kRadiansPerMinuteMark + angles.minute / 12.0);
    return angles;
}

ClockFace::ClockFace(const ClockStyle& style)
    : style_(style), centre_{style.centerX, style.centerY}, rasterizer_(centre_)
{
}

void ClockFace::compose(const RgbImage& dial, const HandAngles& angles, RgbImage& buffer)
{
    buffer = dial;
    drawHandWithHub(buffer, style_.hour, angles.hour);
    drawHandWithHub(buffer, style_.minute, angles.minute);
    drawHandWithHub(buffer, style_.second, angles.second);
    rasterizer_.drawDisc(buffer, centre_, kPinRadius, kPinColour);
}

void ClockFace::drawHandWithHub(RgbImage& buffer, const HandStyle& hand, float angle)
{
    if (!hand.show)
        return;
    const Rgb colour = toRgb(hand.crColor);
    rasterizer_.drawHand(buffer, hand.length, hand.tail, hand.width, angle, colour);
    if (hand.hubRadius > 0)
        rasterizer_.drawDisc(buffer, centre_, hand.hubRadius, colour);
}

}  // namespace velunor
