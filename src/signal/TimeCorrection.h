#pragma once
// The time an emission announces: the PC clock corrected by the time keeper's offsets.
#include "platform/Clock.h"
#include "platform/SystemZone.h"

#include <cstdint>

namespace velunor {

struct TimeCorrection {
    // With offsets, the time is built on the PC's standard local time (UTC minus the standard
    // bias): the zone offset already leads from the PC's standard zone to the chosen one, so a PC
    // in daylight-saving time must not add its own hour again. Without offsets the frame carries
    // the PC's own local time.
    bool withOffsets = false;
    int64_t standardOffset = 0;  // PC standard local time minus UTC, 100 ns ticks
    int64_t networkOffset = 0;
    int64_t zoneOffset = 0;
};

// Both offsets are used, or none when either pointer is null. The zone is read only when they are.
TimeCorrection MakeTimeCorrection(const int64_t* networkOffset, const int64_t* zoneOffset, const ISystemZone& zone);

// The corrected local time at the UTC instant, in 100 ns ticks since 1601.
FILETIME CorrectedLocalTicks(const TimeCorrection& correction, const IClock& clock, FILETIME utc);

}  // namespace velunor
