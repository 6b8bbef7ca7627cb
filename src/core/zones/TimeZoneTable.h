#pragma once
// The program's fixed table of 75 time zones. A row number is what the profile stores and what
// the watch receives, so the order of the rows never changes.
#include "platform/SystemZone.h"

#include <chrono>
#include <span>
#include <string_view>

namespace velunor {

struct TimeZoneInfo {
    float hours;                   // standard offset from UTC in hours, east positive
    std::string_view zoneKey;     // the system's standard-time name of the zone
    std::string_view displayEnglish;   // combo text in English
    std::string_view standardNameChinese;  // the standard-time name a Chinese system reports
    std::string_view displayChinese;   // combo text in Chinese (UTF-8)
};

inline constexpr int kTimeZoneCount = 75;

std::span<const TimeZoneInfo> timeZoneTable();

// A stored row is usable only in 0..74; anything else asks for detection.
bool isValidZoneRow(int row);

// Finds the row of the system's zone among the rows of its standard offset: the first whose name
// matches, else the last; leaves selection as it was when no row has that offset. A name on a row
// of another offset does not count.
void matchSystemTimeZone(int& selection, const ISystemZone& zone = defaultSystemZone());

// The row to apply for a stored row: the row itself when usable and set, else the detected row,
// else row 0.
int validOrDetectedZoneRow(int storedRow, bool timeZoneUnset, const ISystemZone& zone = defaultSystemZone());

// How far the row's local time is ahead of UTC (UTC+8 gives 480 minutes, UTC-5 gives -300), as
// StandardTime counts; one hour more with dst. A row outside 0..74 is never looked up: it counts
// as row 0.
std::chrono::minutes zoneUtcOffset(int row, bool dst);

}  // namespace velunor
