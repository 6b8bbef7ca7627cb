#pragma once
// The analog clock's drawing parameters, and the records of the two clocks the program shows.
#include "artwork/BitmapTable.h"
#include "platform/ColorRef.h"

#include <optional>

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
    std::optional<Bitmap> dial;  // none: no dial, and nothing is ever drawn
};

static_assert(sizeof(HandStyle) == 24);

constexpr ClockStyle kMainClockStyle{
    {56, 16, 4, 0, rgbColor(208, 208, 208), 1},
    {70, 18, 3, 6, rgbColor(228, 228, 228), 1},
    {86, 20, 2, 4, rgbColor(51, 166, 209), 1},
    114, 114, Bitmap::MainClockDial,
};

constexpr ClockStyle kHandAdjustClockStyle{
    {50, 10, 4, 0, rgbColor(208, 208, 208), 1},
    {58, 12, 3, 5, rgbColor(228, 228, 228), 1},
    {68, 16, 2, 3.5f, rgbColor(51, 166, 209), 1},
    91, 91, Bitmap::HandAdjustDial,
};

}  // namespace velunor
