#pragma once
// Periodic and one-shot callbacks on absolute deadlines of the steady clock (IClock::monotonicNs).
// Callbacks run on the thread the service runs them on and must be short.
#include <cstdint>
#include <functional>

namespace velunor {

class ITimerService {
public:
    using TimerId = uint32_t;  // 0 means "not started"
    using Callback = std::function<void()>;

    virtual ~ITimerService() = default;
    // Fires at firstDeadlineNs, then every periodNs after it; a late wake-up fires once and
    // keeps the grid (missed periods are skipped, never bunched).
    virtual TimerId startPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback) = 0;
    virtual TimerId startOneShot(int64_t deadlineNs, Callback callback) = 0;
    // When kill returns, the callback is not running and never runs again (called from the
    // callback itself it only prevents later runs).
    virtual void kill(TimerId id) = 0;
};

// One thread asleep in a CLOCK_MONOTONIC timerfd armed for the nearest absolute deadline, and not
// armed at all while no timer runs.
class TimerService final : public ITimerService {
public:
    TimerService();
    ~TimerService() override;
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    TimerId startPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback) override;
    TimerId startOneShot(int64_t deadlineNs, Callback callback) override;
    void kill(TimerId id) override;

private:
    struct Impl;
    Impl* impl_;
};

// The process-wide service the program's windows share.
ITimerService& defaultTimerService();

}  // namespace velunor
