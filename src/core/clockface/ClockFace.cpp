/*
 * Turns a time into hand angles and paints dial, hands and pin into a buffer the caller owns. The
 * style is scaled once, at construction, so later geometry is already in the dial's pixels. A full
 * or partial dial restore is followed by drawHands, which records the painted spans in drawn_ for
 * the next partial restore. That restore is right only if compose has filled the same buffer
 * first.
 */
#include "core/clockface/ClockFace.h"

#include <cstring>
#include <numbers>

namespace velunor {

namespace {

constexpr double kRadiansPerMinuteMark = 2 * std::numbers::pi / 60;
// The pin over all hands.
constexpr double kPinRadius = 1.2;
constexpr Rgb kPinColour{220, 220, 220};

Rgb toRgb(QRgb colour)
{
    return {uint8_t(qRed(colour)), uint8_t(qGreen(colour)), uint8_t(qBlue(colour))};
}

HandStyle scaled(HandStyle hand, double scale)
{
    hand.length = float(hand.length * scale);
    hand.tail = float(hand.tail * scale);
    hand.width = float(hand.width * scale);
    hand.hubRadius = float(hand.hubRadius * scale);
    return hand;
}

ClockStyle scaled(ClockStyle style, double scale)
{
    style.hour = scaled(style.hour, scale);
    style.minute = scaled(style.minute, scale);
    style.second = scaled(style.second, scale);
    style.centerX = float(style.centerX * scale);
    style.centerY = float(style.centerY * scale);
    return style;
}

}  // namespace

HandAngles clockHandAngles(int hour, int minute, int second, int milliseconds)
{
    HandAngles angles;
    angles.second = float((second + milliseconds / 1000.0) * kRadiansPerMinuteMark);
    angles.minute = float(minute * kRadiansPerMinuteMark + angles.second / 60.0);
    // Five minute marks make an hour. At 3:30:00 the hour hand gets 15 marks, 90 degrees, plus a
    // twelfth of the minute hand's 180, so 105 degrees.
    angles.hour = float((hour % 12) * 5 * kRadiansPerMinuteMark + angles.minute / 12.0);
    return angles;
}

// Members are initialised in declaration order: centre_ reads the already scaled style_, and
// rasterizer_ reads centre_. Reordering the fields would break this.
ClockFace::ClockFace(const ClockStyle& style, double scale)
    : style_(scaled(style, scale)),
      centre_{style_.centerX, style_.centerY},
      pinRadius_(kPinRadius * scale),
      rasterizer_(centre_)
{
}

void ClockFace::compose(const RgbImage& dial, const HandAngles& angles, RgbImage& buffer)
{
    buffer = dial;
    drawHands(buffer, angles);
}

RowSpans ClockFace::recompose(const RgbImage& dial, const HandAngles& angles, RgbImage& buffer)
{
    // Copied before drawHands overwrites drawn_, since the result must cover the old places as
    // well as the new.
    RowSpans changed = drawn_;
    for (int y = 0; y < changed.height(); ++y) {
        if (const RowSpans::Span span = changed.row(y); !span.isEmpty())
            std::memcpy(buffer.scanLine(y) + 3 * span.left, dial.scanLine(y) + 3 * span.left,
                        size_t(3 * (span.right - span.left + 1)));
    }
    drawHands(buffer, angles);
    changed |= drawn_;
    return changed;
}

void ClockFace::drawHands(RgbImage& buffer, const HandAngles& angles)
{
    rasterizer_.takeTouched();
    drawHandWithHub(buffer, style_.hour, angles.hour);
    drawHandWithHub(buffer, style_.minute, angles.minute);
    drawHandWithHub(buffer, style_.second, angles.second);
    rasterizer_.drawDisc(buffer, centre_, pinRadius_, kPinColour);
    drawn_ = rasterizer_.takeTouched();
}

void ClockFace::drawHandWithHub(RgbImage& buffer, const HandStyle& hand, float angle)
{
    if (!hand.shown)
        return;
    const Rgb colour = toRgb(hand.colour);
    rasterizer_.drawHand(buffer, hand.length, hand.tail, hand.width, angle, colour);
    if (hand.hubRadius > 0)
        rasterizer_.drawDisc(buffer, centre_, hand.hubRadius, colour);
}

}  // namespace velunor
