#pragma once
// How the program counts time: in 100 ns, the resolution at which it reads the PC clock and keeps
// every offset, so that all its sums of times stay exact integers.
#include <chrono>
#include <cstdint>

namespace velunor {

using HundredNanoseconds = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// An instant in UTC, on the Unix epoch.
using UtcTime = std::chrono::sys_time<HundredNanoseconds>;
// A wall-clock reading in some zone (the PC's, or the chosen one corrected): what a UTC instant
// shows once that zone's offset is added.
using LocalTime = std::chrono::local_time<HundredNanoseconds>;

inline LocalTime toLocal(UtcTime utc, HundredNanoseconds offset) { return LocalTime{utc.time_since_epoch() + offset}; }

}  // namespace velunor
