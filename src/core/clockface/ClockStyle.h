#pragma once
// The analog clock's drawing parameters, and the records of the two clocks the program shows.
#include "artwork/BitmapTable.h"
#include <QRgb>

#include <optional>

namespace velunor {

struct HandStyle {
    float length;     // centre to tip, pixels
    float tail;       // centre to the back end, pixels
    float width;      // pixels
    float hubRadius;  // disc at the centre in the hand's colour, drawn after it; none when <= 0
    QRgb colour;      // hand and disc
    bool shown;       // draw the hand and its disc
};

struct ClockStyle {
    HandStyle hour;
    HandStyle minute;
    HandStyle second;
    float centerX;     // in control pixels
    float centerY;
    std::optional<Bitmap> dial;  // none: no dial, and nothing is ever drawn
};

constexpr ClockStyle kMainClockStyle{
    {56, 16, 4, 0, qRgb(208, 208, 208), true},
    {70, 18, 3, 6, qRgb(228, 228, 228), true},
    {86, 20, 2, 4, qRgb(51, 166, 209), true},
    114, 114, Bitmap::MainClockDial,
};

constexpr ClockStyle kHandAdjustClockStyle{
    {50, 10, 4, 0, qRgb(208, 208, 208), true},
    {58, 12, 3, 5, qRgb(228, 228, 228), true},
    {68, 16, 2, 3.5f, qRgb(51, 166, 209), true},
    91, 91, Bitmap::HandAdjustDial,
};

}  // namespace velunor
