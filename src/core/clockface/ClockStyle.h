#pragma once
// The analog clock's drawing parameters, and the records of the two clocks the program shows.
#include "platform/ColorRef.h"

namespace velunor {

struct HandStyle {
    float length;     // centre to tip, pixels
    float tail;       // centre to the back end, pixels
    float width;      // pixels
    float hubRadius;  // disc at the centre in the hand's colour, drawn after it; none when <= 0
    ColorRef crColor;  // hand and disc
    int show;         // draw the hand (and its disc) when non-zero
};

struct ClockStyle {
    HandStyle hour;
    HandStyle minute;
    HandStyle second;
    float centerX;     // in control pixels
    float centerY;
    int faceBitmapId;  // dial bitmap; 0: no dial, and nothing is ever drawn
};

static_assert(sizeof(HandStyle) == 24);
static_assert(sizeof(ClockStyle) == 84);

// Dials: 228 x 228 on the main window, 182 x 182 on the hand-adjustment page.
constexpr int kMainDialBitmapId = 214;
constexpr int kHandAdjustDialBitmapId = 234;

constexpr ClockStyle kMainClockStyle{
    {56, 16, 4, 0, rgbColor(208, 208, 208), 1},
    {70, 18, 3, 6, rgbColor(228, 228, 228), 1},
    {86, 20, 2, 4, rgbColor(51, 166, 209), 1},
    114, 114, kMainDialBitmapId,
};

constexpr ClockStyle kHandAdjustClockStyle{
    {50, 10, 4, 0, rgbColor(208, 208, 208), 1},
    {58, 12, 3, 5, rgbColor(228, 228, 228), 1},
    {68, 16, 2, 3.5f, rgbColor(51, 166, 209), 1},
    91, 91, kHandAdjustDialBitmapId,
};

}  // namespace velunor
