#include "platform/Clock.h"

#include <ctime>

namespace velunor {

Ticks IClock::localNow() const
{
    const Ticks utc = utcNow();
    return utc + localOffsetTicks(utc);
}

namespace {
CivilDateTime toSystemTime(Ticks ft)
{
    CivilDateTime st;
    ticksToCivil(ft, st);
    return st;
}
}  // namespace

CivilDateTime IClock::getLocalTime() const { return toSystemTime(localNow()); }
CivilDateTime IClock::getSystemTime() const { return toSystemTime(utcNow()); }
uint32_t IClock::timeGetTime() const { return static_cast<uint32_t>(monotonicNs() / 1'000'000); }

Ticks SystemClock::utcNow() const
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return kUnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * kTicksPerSecond + ts.tv_nsec / 100;
}

int64_t SystemClock::localOffsetTicks(Ticks utc) const
{
    const time_t seconds = static_cast<time_t>((utc - kUnixEpochTicks) / kTicksPerSecond);
    tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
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
