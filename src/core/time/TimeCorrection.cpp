#include "core/time/TimeCorrection.h"

namespace velunor {

int64_t standardOffsetTicks(const ISystemZone& zone)
{
    return static_cast<int64_t>(zone.standardTime().offsetMinutes) * 60 * kTicksPerSecond;
}

TimeCorrection makeTimeCorrection(const TimeOffsets& offsets, const ISystemZone& zone)
{
    TimeCorrection correction;
    correction.standardOffset = standardOffsetTicks(zone);
    correction.offsets = offsets;
    return correction;
}

Ticks correctedLocalTicks(const TimeCorrection& correction, const IClock& clock, Ticks utc)
{
    const int64_t localOffset = correction.standardOffset ? *correction.standardOffset : clock.localOffsetTicks(utc);
    return utc + localOffset + (correction.offsets.network + correction.offsets.zone);
}

}  // namespace velunor
