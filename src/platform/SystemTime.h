#pragma once
// Calendar record and the 100 ns file-time count since 1601-01-01, as the profile, the frame
// encoder and the time keeper exchange them.
#include <cstdint>

namespace velunor {

struct SYSTEMTIME {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;  // 0 = Sunday
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;

    friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};

// 100 ns ticks since 1601-01-01 00:00:00.
using FILETIME = int64_t;

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Ticks between 1601-01-01 and the Unix epoch 1970-01-01.
constexpr int64_t kUnixEpochTicks = 116'444'736'000'000'000;

// Fails (returns false) on a field out of range, as the Windows call does; the day of week is ignored.
bool SystemTimeToFileTime(const SYSTEMTIME& st, FILETIME& ft);
// Fails on a negative count or one past year 30827.
bool FileTimeToSystemTime(FILETIME ft, SYSTEMTIME& st);

// Days from 1601-01-01 to y-m-d of the proleptic Gregorian calendar (civil-day arithmetic).
int64_t DaysSince1601(int year, unsigned month, unsigned day);
int DaysInMonth(int year, unsigned month);

}  // namespace velunor
