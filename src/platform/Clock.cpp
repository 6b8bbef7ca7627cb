/*
 * Reads the system's wall clock, zone offset and steady clock for the rest of the program.
 */
#include "platform/Clock.h"

#include <ctime>

namespace velunor {

LocalTime IClock::localNow() const
{
    // One reading serves both the time and its offset, so a daylight saving change cannot fall
    // between them.
    const UtcTime utc = utcNow();
    return toLocal(utc, localOffset(utc));
}

UtcTime SystemClock::utcNow() const
{
    return std::chrono::time_point_cast<HundredNanoseconds>(std::chrono::system_clock::now());
}

HundredNanoseconds SystemClock::localOffset(UtcTime utc) const
{
    const time_t seconds = std::chrono::system_clock::to_time_t(utc);
    tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff counts seconds east of UTC, so one hour ahead is 3600.
    return std::chrono::seconds{local.tm_gmtoff};
}

int64_t SystemClock::monotonicNs() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

const IClock& defaultClock()
{
    static const SystemClock clock;
    return clock;
}

}  // namespace velunor
