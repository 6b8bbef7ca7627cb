#pragma once
// Calendar record and the 100 ns file-time count since 1601-01-01, as the profile, the frame
// encoder and the time keeper exchange them.
#include <cstdint>

namespace velunor {

struct CivilDateTime {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t dayOfWeek = 0;  // 0 = Sunday
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t millisecond = 0;

    friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

// 100 ns ticks since 1601-01-01 00:00:00.
using Ticks = int64_t;

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// ticks between 1601-01-01 and the Unix epoch 1970-01-01.
constexpr int64_t kUnixEpochTicks = 116'444'736'000'000'000;

// Fails (returns false) on a field out of range, as the Windows call does; the day of week is ignored.
bool civilToTicks(const CivilDateTime& st, Ticks& ft);
// Fails on a negative count or one past year 30827.
bool ticksToCivil(Ticks ft, CivilDateTime& st);

// Days from 1601-01-01 to y-m-d of the proleptic Gregorian calendar (civil-day arithmetic).
int64_t daysSince1601(int year, unsigned month, unsigned day);
int daysInMonth(int year, unsigned month);

}  // namespace velunor
