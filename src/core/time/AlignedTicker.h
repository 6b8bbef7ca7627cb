#pragma once
// Wakes its owner once per corrected second, on the second boundary, through the platform
// timer service. It starts with a 100 ms periodic timer; a tick that finds itself more than
// 15 ms into the corrected second hands over to a one-shot timer aimed at the next boundary,
// and from the boundary a 1000 ms periodic timer runs. Every firing wakes the owner.
#include "platform/Clock.h"
#include "platform/TimerService.h"

#include <functional>
#include <mutex>
#include <optional>

namespace velunor {

class AlignedTicker {
public:
    // correctedNow: the corrected time at full resolution, or none when it cannot be had.
    using CorrectedNow = std::function<std::optional<LocalTime>()>;

    AlignedTicker(ITimerService& timers, const IClock& clock, CorrectedNow correctedNow, std::function<void()> wake);
    // No callback runs once the destructor has returned.
    ~AlignedTicker();
    AlignedTicker(const AlignedTicker&) = delete;
    AlignedTicker& operator=(const AlignedTicker&) = delete;

    void start();

    // A tick this far into the corrected second or later is off the boundary.
    static constexpr int64_t kAlignedWindowNs = 16'000'000;

private:
    void onAlignedTick();
    void onAlignment();
    // Nanoseconds into the current corrected second, paired with the steady clock's reading.
    struct Phase {
        int64_t intoSecondNs;
        int64_t monotonicNs;
    };
    std::optional<Phase> readPhase() const;
    void scheduleAlignment(const Phase& phase);

    ITimerService& timers_;
    const IClock& clock_;
    CorrectedNow correctedNow_;
    std::function<void()> wake_;

    std::mutex mutex_;  // the timer ids and the stop flag, shared with the timer thread
    ITimerService::TimerId periodic_ = 0;
    ITimerService::TimerId oneShot_ = 0;
    bool stopping_ = false;
};

}  // namespace velunor
