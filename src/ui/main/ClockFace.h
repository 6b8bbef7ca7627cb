#pragma once
// One picture of the clock: the dial with the hands of a given time and their centre discs.
#include "ui/main/ClockRasterizer.h"
#include "ui/main/ClockStyle.h"
#include "ui/main/RgbImage.h"

namespace velunor {

// Radians clockwise from 12 o'clock, each rounded to single precision after its step. The second
// hand moves with the milliseconds, the minute hand with the seconds, the hour hand with the
// minutes.
struct HandAngles {
    float hour = 0;
    float minute = 0;
    float second = 0;
};

HandAngles ClockHandAngles(int hour, int minute, int second, int milliseconds);

class ClockFace {
public:
    explicit ClockFace(const tClockStyle& style);

    // The buffer becomes a copy of the dial (the previous hands vanish with it) with the hour,
    // minute and second hands drawn over it, each followed by its hub disc, and a small light pin
    // on top.
    void Compose(const RgbImage& dial, const HandAngles& angles, RgbImage& buffer);

private:
    void DrawHandWithHub(RgbImage& buffer, const tHandStyle& hand, float angle);

    tClockStyle style_;
    ClockPoint centre_;
    ClockRasterizer rasterizer_;
};

}  // namespace velunor
