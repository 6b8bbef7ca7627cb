#pragma once
// The calendar record the program shows, encodes and compares, and its conversions from and to
// time points.
#include "platform/TimeScale.h"

#include <chrono>
#include <cstdint>
#include <optional>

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

// The span a record covers, from the first day of 1601 to the last of 30827: no time point
// outside it has a record, and no record outside it a time point.
inline constexpr std::chrono::local_days kFirstCivilDay{std::chrono::year{1601} / 1 / 1};
inline constexpr std::chrono::year kLastCivilYear{30827};

// The record of a time point, with its weekday; milliseconds kept, finer parts dropped.
std::optional<CivilDateTime> toCivil(LocalTime time);
std::optional<CivilDateTime> toCivil(UtcTime time);
// The time point of a record; none for a field out of range. The day of week is ignored.
std::optional<LocalTime> localTimeOf(const CivilDateTime& civil);
std::optional<UtcTime> utcTimeOf(const CivilDateTime& civil);

}  // namespace velunor
