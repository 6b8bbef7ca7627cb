/*
 * Turns a UTC instant into the chosen zone's time by adding a local offset, the network offset and
 * the zone offset.
 */
#include "core/time/TimeCorrection.h"

namespace velunor {

HundredNanoseconds standardOffset(const ISystemZone& zone)
{
    return std::chrono::minutes{zone.standardTime().offsetMinutes};
}

TimeCorrection makeTimeCorrection(const TimeOffsets& offsets, const ISystemZone& zone)
{
    TimeCorrection correction;
    correction.standardOffset = standardOffset(zone);
    correction.offsets = offsets;
    return correction;
}

LocalTime correctedTime(const TimeCorrection& correction, const IClock& clock, UtcTime utc)
{
    const HundredNanoseconds localOffset =
        correction.standardOffset ? *correction.standardOffset : clock.localOffset(utc);
    // With a standard offset of +60 minutes, a zone offset of +420 and no network offset, 12:00
    // UTC gives 20:00.
    return toLocal(utc, localOffset) + (correction.offsets.network + correction.offsets.zone);
}

}  // namespace velunor
