#include "platform/Clock.h"

#include <ctime>

namespace velunor {

FILETIME IClock::LocalNow() const
{
    const FILETIME utc = UtcNow();
    return utc + LocalOffsetTicks(utc);
}

namespace {
SYSTEMTIME ToSystemTime(FILETIME ft)
{
    SYSTEMTIME st;
    FileTimeToSystemTime(ft, st);
    return st;
}
}  // namespace

SYSTEMTIME IClock::GetLocalTime() const { return ToSystemTime(LocalNow()); }
SYSTEMTIME IClock::GetSystemTime() const { return ToSystemTime(UtcNow()); }
uint32_t IClock::TimeGetTime() const { return static_cast<uint32_t>(MonotonicNs() / 1'000'000); }

FILETIME SystemClock::UtcNow() const
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return kUnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * kTicksPerSecond + ts.tv_nsec / 100;
}

int64_t SystemClock::LocalOffsetTicks(FILETIME utc) const
{
    const time_t seconds = static_cast<time_t>((utc - kUnixEpochTicks) / kTicksPerSecond);
    tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t SystemClock::MonotonicNs() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

const IClock& DefaultClock()
{
    static const SystemClock clock;
    return clock;
}

}  // namespace velunor
