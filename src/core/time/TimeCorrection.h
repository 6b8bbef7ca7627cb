#pragma once
// The corrected time of the chosen zone: the PC clock moved by the network offset and by the zone
// offset. The time keeper and the emitter both count it here.
#include "platform/Clock.h"
#include "platform/SystemZone.h"

#include <optional>

namespace velunor {

// How far the network is ahead of the PC clock, and how far the chosen zone's local time lies
// from the PC's standard local time.
struct TimeOffsets {
    HundredNanoseconds network{0};
    HundredNanoseconds zone{0};
};

struct TimeCorrection {
    // PC standard local time minus UTC. The time is built on the PC's standard local time: the
    // zone offset already leads from the PC's standard zone to the chosen one, so a PC in
    // daylight-saving time must not add its own hour again. None (a time keeper before its first
    // zone): the PC's own local time.
    std::optional<HundredNanoseconds> standardOffset;
    TimeOffsets offsets;
};

// The PC's standard local time minus UTC.
HundredNanoseconds standardOffset(const ISystemZone& zone);

// The chosen zone's time on the PC's standard local time. Without network time the network
// offset is 0: the zone is applied all the same.
TimeCorrection makeTimeCorrection(const TimeOffsets& offsets, const ISystemZone& zone);

// The corrected local time at the UTC instant.
LocalTime correctedTime(const TimeCorrection& correction, const IClock& clock, UtcTime utc);

}  // namespace velunor
