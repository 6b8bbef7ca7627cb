/*
 * Turns a time of day into three hand angles and paints one frame of the clock from them. Compose
 * starts from the bare dial and stacks the hands over it, leaving the pixel work to the
 * rasterizer. Style and centre are fixed on construction, so another style needs another object.
 */
#include "ui/main/ClockFace.h"

#include <numbers>

namespace velunor {

namespace {

constexpr double kRadiansPerMinuteMark = 2 * std::numbers::pi / 60;
// The pin over all hands.
constexpr double kPinRadius = 1.2;
constexpr Rgb kPinColour{220, 220, 220};

Rgb ToRgb(COLORREF colour)
{
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

}  // namespace

HandAngles ClockHandAngles(int hour, int minute, int second, int milliseconds)
{
    HandAngles angles;
    // At 15:30:00 the minute hand stands at 180 degrees; the hour hand gets 3 * 30 = 90 plus 180 /
    // 12 = 15, so 105.
    angles.second = float((second + milliseconds / 1000.0) * kRadiansPerMinuteMark);
    angles.minute = float(minute * kRadiansPerMinuteMark + angles.second / 60.0);
    angles.hour = float((hour % 12) * 5 * kRadiansPerMinuteMark + angles.minute / 12.0);
    return angles;
}

// rasterizer_ is built from centre_, so centre_ must stay declared before it in the class.
ClockFace::ClockFace(const tClockStyle& style)
    : style_(style), centre_{style.fCenterX, style.fCenterY}, rasterizer_(centre_)
{
}

void ClockFace::Compose(const RgbImage& dial, const HandAngles& angles, RgbImage& buffer)
{
    buffer = dial;
    DrawHandWithHub(buffer, style_.hour, angles.hour);
    DrawHandWithHub(buffer, style_.minute, angles.minute);
    DrawHandWithHub(buffer, style_.second, angles.second);
    rasterizer_.DrawDisc(buffer, centre_, kPinRadius, kPinColour);
}

void ClockFace::DrawHandWithHub(RgbImage& buffer, const tHandStyle& hand, float angle)
{
    // A hidden hand loses its hub as well.
    if (!hand.bShow)
        return;
    const Rgb colour = ToRgb(hand.crColor);
    rasterizer_.DrawHand(buffer, hand.fLength, hand.fTail, hand.fWidth, angle, colour);
    if (hand.fHubRadius > 0)
        rasterizer_.DrawDisc(buffer, centre_, hand.fHubRadius, colour);
}

}  // namespace velunor
