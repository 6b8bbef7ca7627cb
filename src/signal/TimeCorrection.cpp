/*
 * Builds the local time a frame announces from UTC and either two stored offsets or the PC's own.
 */
#include "signal/TimeCorrection.h"

namespace velunor {

TimeCorrection MakeTimeCorrection(const int64_t* networkOffset, const int64_t* zoneOffset, const ISystemZone& zone)
{
    TimeCorrection correction;
    if (!networkOffset || !zoneOffset)
        return correction;
    correction.withOffsets = true;
    // Bias is in minutes and counts UTC minus local time, hence the minus: -60 gives 3600 s, or
    // 36,000,000,000 ticks, ahead of UTC.
    correction.standardOffset = -static_cast<int64_t>(zone.GetTimeZoneInformation().Bias) * 60 * kTicksPerSecond;
    correction.networkOffset = *networkOffset;
    correction.zoneOffset = *zoneOffset;
    return correction;
}

FILETIME CorrectedLocalTicks(const TimeCorrection& correction, const IClock& clock, FILETIME utc)
{
    if (!correction.withOffsets)
        return utc + clock.LocalOffsetTicks(utc);
    return utc + correction.standardOffset + (correction.networkOffset + correction.zoneOffset);
}

}  // namespace velunor
