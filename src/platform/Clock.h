#pragma once
// The PC clock as the program reads it. Logic takes an IClock so tests can hand it a fixed one.
#include "platform/SystemTime.h"

#include <cstdint>

namespace velunor {

class IClock {
public:
    virtual ~IClock() = default;
    // UTC now, 100 ns ticks since 1601, at the clock's full resolution.
    virtual Ticks utcNow() const = 0;
    // The PC's local time minus UTC at the given instant, daylight saving included.
    virtual int64_t localOffsetTicks(Ticks utc) const = 0;
    // A steady clock in nanoseconds; the timer service's deadlines are on this scale.
    virtual int64_t monotonicNs() const = 0;

    Ticks localNow() const;
    CivilDateTime getLocalTime() const;   // milliseconds kept, finer parts dropped
    CivilDateTime getSystemTime() const;  // the same in UTC
    uint32_t timeGetTime() const;      // milliseconds of the steady clock, wrapping
};

// CLOCK_REALTIME, localtime_r and CLOCK_MONOTONIC.
class SystemClock final : public IClock {
public:
    Ticks utcNow() const override;
    int64_t localOffsetTicks(Ticks utc) const override;
    int64_t monotonicNs() const override;
};

const IClock& defaultClock();

}  // namespace velunor
