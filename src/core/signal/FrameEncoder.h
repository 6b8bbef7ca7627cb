#pragma once
// The optical time-code frame: positions of light (1) and dark (0), one per 100 ms bit period.
#include "platform/CivilTime.h"
#include "core/signal/FrameParams.h"

#include <array>
#include <cstdint>

namespace velunor {

// Entry 0 is the idle state (always dark); entry k holds frame position k - 1.
using DisplaySequence = std::array<uint8_t, 256>;

constexpr int kTimeFrameLength = 62;
constexpr int kHandFrameLength = 82;

// 62 for the time frame, 82 for the hand frame.
int frameLength(FrameType type);

// Writes entries 0 to 128 of the sequence from the request and the encoded time (only its year,
// month, day, hour, minute and second are sent). Out-of-range values are masked to their width.
void buildFrame(const FrameParams& params, const CivilDateTime& encodedTime, DisplaySequence& sequence);

}  // namespace velunor
