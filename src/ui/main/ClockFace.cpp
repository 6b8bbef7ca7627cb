#include "ui/main/ClockFace.h"

#include "ui/main/ClockRasterizer.h"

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

void DrawHandWithHub(ClockRasterizer& rasterizer, const tHandStyle& hand, ClockPoint centre, float angle)
{
    if (!hand.bShow)
        return;
    const Rgb colour = ToRgb(hand.crColor);
    rasterizer.DrawHand(hand.fLength, hand.fTail, hand.fWidth, angle, colour);
    if (hand.fHubRadius > 0)
        rasterizer.DrawDisc(centre, hand.fHubRadius, colour);
}

}  // namespace

HandAngles ClockHandAngles(int hour, int minute, int second, int milliseconds)
{
    HandAngles angles;
    angles.second = float((second + milliseconds / 1000.0) * kRadiansPerMinuteMark);
    angles.minute = float(minute * kRadiansPerMinuteMark + angles.second / 60.0);
    angles.hour = float((hour % 12) * 5 * kRadiansPerMinuteMark + angles.minute / 12.0);
    return angles;
}

void ComposeClockFace(const RgbImage& dial, const tClockStyle& style, const HandAngles& angles,
                      RgbImage& buffer)
{
    buffer = dial;
    const ClockPoint centre{style.fCenterX, style.fCenterY};
    ClockRasterizer rasterizer(buffer, centre);
    DrawHandWithHub(rasterizer, style.hour, centre, angles.hour);
    DrawHandWithHub(rasterizer, style.minute, centre, angles.minute);
    DrawHandWithHub(rasterizer, style.second, centre, angles.second);
    rasterizer.DrawDisc(centre, kPinRadius, kPinColour);
}

}  // namespace velunor
