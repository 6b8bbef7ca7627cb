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
    explicit ClockFace(const ClockStyle& style);

    // The buffer becomes a copy of the dial (the previous hands vanish with it) with the hour,
    // minute and second hands drawn over it, each followed by its hub disc, and a small light pin
    // on top.
    void compose(const RgbImage& dial, const HandAngles& angles, RgbImage& buffer);

private:
    void drawHandWithHub(RgbImage& buffer, const HandStyle& hand, float angle);

    ClockStyle style_;
    ClockPoint centre_;
    ClockRasterizer rasterizer_;
};

}  // namespace velunor
