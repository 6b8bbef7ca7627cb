#pragma once
// One picture of the clock: the dial with the hands of a given time and their centre discs.
#include "core/clockface/ClockRasterizer.h"
#include "core/clockface/ClockStyle.h"
#include "core/clockface/RgbImage.h"

namespace velunor {

// Radians clockwise from 12 o'clock, each rounded to single precision after its step. The second
// hand moves with the milliseconds, the minute hand with the seconds, the hour hand with the
// minutes.
struct HandAngles {
    float hour = 0;
    float minute = 0;
    float second = 0;
};

HandAngles clockHandAngles(int hour, int minute, int second, int milliseconds);

class ClockFace {
public:
    // `scale` is the device pixel ratio of the dial: the style's pixels are logical ones, and the
    // hands, discs and pin are drawn that much larger, at the dial's own resolution.
    explicit ClockFace(const ClockStyle& style, double scale = 1);

    // The buffer becomes a copy of the dial (the previous hands vanish with it) with the hour,
    // minute and second hands drawn over it, each followed by its hub disc, and a small light pin
    // on top.
    void compose(const RgbImage& dial, const HandAngles& angles, RgbImage& buffer);
    // The same picture, in a buffer that holds this face's last one over the same dial: the dial
    // is copied back only where the last hands and discs were. Returns where they were and where
    // they are now, in the buffer's pixels.
    RowSpans recompose(const RgbImage& dial, const HandAngles& angles, RgbImage& buffer);

private:
    // Draws the hands, discs and pin over the buffer and notes where.
    void drawHands(RgbImage& buffer, const HandAngles& angles);
    void drawHandWithHub(RgbImage& buffer, const HandStyle& hand, float angle);

    ClockStyle style_;  // in the dial's pixels
    ClockPoint centre_;
    double pinRadius_;
    ClockRasterizer rasterizer_;
    RowSpans drawn_;  // where the last picture's hands, discs and pin are
};

}  // namespace velunor
