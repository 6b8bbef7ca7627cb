#pragma once
// The PC clock as the program reads it. Logic takes an IClock so tests can hand it a fixed one.
#include "platform/SystemTime.h"

#include <cstdint>

namespace velunor {

class IClock {
public:
    virtual ~IClock() = default;
    // UTC now, 100 ns ticks since 1601, at the clock's full resolution.
    virtual FILETIME UtcNow() const = 0;
    // The PC's local time minus UTC at the given instant, daylight saving included.
    virtual int64_t LocalOffsetTicks(FILETIME utc) const = 0;
    // A steady clock in nanoseconds; the timer service's deadlines are on this scale.
    virtual int64_t MonotonicNs() const = 0;

    FILETIME LocalNow() const;
    SYSTEMTIME GetLocalTime() const;   // milliseconds kept, finer parts dropped
    SYSTEMTIME GetSystemTime() const;  // the same in UTC
    uint32_t TimeGetTime() const;      // milliseconds of the steady clock, wrapping
};

// CLOCK_REALTIME, localtime_r and CLOCK_MONOTONIC.
class SystemClock final : public IClock {
public:
    FILETIME UtcNow() const override;
    int64_t LocalOffsetTicks(FILETIME utc) const override;
    int64_t MonotonicNs() const override;
};

const IClock& DefaultClock();

}  // namespace velunor
