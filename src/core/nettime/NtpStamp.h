#pragma once
// NTP time as the SNTP client counts it: 2^-24 s units since 1900-01-01 00:00:00 UTC, with the
// whole seconds in the upper 40 bits, so a stamp itself never wraps; only the wire form does.
#include "platform/Clock.h"
#include "platform/CivilTime.h"

#include <array>
#include <cstdint>

namespace velunor {

using NtpStamp = uint64_t;

// NTP fraction (2^-32 s) of each millisecond 0..999, rounded to nearest.
inline constexpr std::array<uint32_t, 1000> kMsToFraction = [] {
    std::array<uint32_t, 1000> table{};
    for (uint64_t ms = 0; ms < table.size(); ++ms)
        table[ms] = static_cast<uint32_t>(((ms << 32) + 500) / 1000);
    return table;
}();

// The clock's UTC now at its full resolution (100 ns), not truncated to the millisecond.
NtpStamp stampNow(const IClock& clock);
// When a datagram arrived: the clock's UTC now less the time the datagram waited to be read.
NtpStamp stampOfArrival(const IClock& clock, int64_t waitedNs);
// A UTC instant to a stamp, rounded to the nearest 2^-24 s; 0 before 1900.
NtpStamp stampFromTime(UtcTime utc);
// UTC calendar fields to a stamp, to the millisecond; the day of week is ignored.
NtpStamp stampFromCivil(const CivilDateTime& utc);

// Wire form: 32-bit seconds (era-less) and a 2^-32 s fraction.
struct NtpWireStamp {
    uint32_t seconds = 0;
    uint32_t fraction = 0;
};
NtpStamp stampFromWire(NtpWireStamp wire);  // in era 0 (1900 to 2036)
NtpWireStamp stampToWire(NtpStamp stamp);
// The wire stamp placed in the NTP era that puts it nearest to reference, so that replies stay
// right after 2036-02-07 06:28:16 UTC, when the 32-bit seconds wrap (RFC 4330 section 3).
NtpStamp stampFromWireNear(NtpWireStamp wire, NtpStamp reference);

// a - b in seconds; the fraction is divided by 2^24 - 1, so 0xFFFFFF counts as a whole second.
double stampDiff(NtpStamp a, NtpStamp b);

}  // namespace velunor
