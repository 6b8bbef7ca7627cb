#pragma once
// The PC clock as the program reads it. Logic takes an IClock so tests can hand it a fixed one.
#include "platform/TimeScale.h"

#include <cstdint>

namespace velunor {

class IClock {
public:
    virtual ~IClock() = default;
    // UTC now, at the clock's full resolution.
    virtual UtcTime utcNow() const = 0;
    // The PC's local time minus UTC at the given instant, daylight saving included.
    virtual HundredNanoseconds localOffset(UtcTime utc) const = 0;
    // A steady clock in nanoseconds; the timer service's deadlines are on this scale.
    virtual int64_t monotonicNs() const = 0;

    // The PC's local time now.
    LocalTime localNow() const;
};

// std::chrono::system_clock (CLOCK_REALTIME), localtime_r and CLOCK_MONOTONIC.
class SystemClock final : public IClock {
public:
    UtcTime utcNow() const override;
    HundredNanoseconds localOffset(UtcTime utc) const override;
    int64_t monotonicNs() const override;
};

const IClock& defaultClock();

}  // namespace velunor
