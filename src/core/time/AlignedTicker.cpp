/*
 * Moves between two kinds of timer to keep the wake call on the corrected second. The search timer
 * and the one-second timer both call onAlignedTick and share periodic_, so a tick found off the
 * boundary in either leads through the same one-shot, and onAlignment then starts the one-second
 * timer again. The mutex guards the ids and the stop flag, and wake_ runs after it is released.
 */
#include "core/time/AlignedTicker.h"

namespace velunor {
namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;
constexpr int64_t kSearchPeriodNs = 100'000'000;

}  // namespace

AlignedTicker::AlignedTicker(ITimerService& timers, const IClock& clock, CorrectedNow correctedNow,
                               std::function<void()> wake)
    : timers_(timers), clock_(clock), correctedNow_(std::move(correctedNow)), wake_(std::move(wake))
{
}

AlignedTicker::~AlignedTicker()
{
    ITimerService::TimerId periodic, oneShot;
    {
        std::lock_guard lock(mutex_);
        // Set under the same lock as the copies: a callback that gets the lock later returns
        // before it can start another timer, so no id is missed below.
        stopping_ = true;
        periodic = periodic_;
        oneShot = oneShot_;
    }
    // Not under the lock: kill waits for a running callback, which may be waiting for it.
    for (const ITimerService::TimerId id : {periodic, oneShot})
        if (id != 0)
            timers_.kill(id);
}

void AlignedTicker::start()
{
    std::lock_guard lock(mutex_);
    periodic_ = timers_.startPeriodic(clock_.monotonicNs() + kSearchPeriodNs, kSearchPeriodNs,
                                      [this] { onAlignedTick(); });
}

std::optional<AlignedTicker::Phase> AlignedTicker::readPhase() const
{
    const std::optional<LocalTime> corrected = correctedNow_();
    const int64_t monotonic = clock_.monotonicNs();
    if (!corrected)
        return std::nullopt;
    const std::chrono::nanoseconds intoSecond = *corrected - std::chrono::floor<std::chrono::seconds>(*corrected);
    return Phase{intoSecond.count(), monotonic};
}

// The one-shot aims at the next corrected boundary on the steady clock, so the timer service
// sleeps to the boundary itself instead of rounding to a whole millisecond.
void AlignedTicker::scheduleAlignment(const Phase& phase)
{
    // At steady time 5,000,000,000 and 300,000,000 ns into the second, the deadline is
    // 5,700,000,000.
    oneShot_ = timers_.startOneShot(phase.monotonicNs + kNsPerSecond - phase.intoSecondNs, [this] { onAlignment(); });
}

void AlignedTicker::onAlignedTick()
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        const std::optional<Phase> phase = readPhase();
        if (!phase) {
            timers_.kill(periodic_);
            periodic_ = 0;
            return;
        }
        if (phase->intoSecondNs >= kAlignedWindowNs) {
            timers_.kill(periodic_);
            periodic_ = 0;
            scheduleAlignment(*phase);
        }
    }
    wake_();
}

void AlignedTicker::onAlignment()
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        oneShot_ = 0;
        const std::optional<Phase> phase = readPhase();
        if (!phase)
            return;
        if (phase->intoSecondNs < kAlignedWindowNs) {
            // Counting from the boundary and not from now keeps lateness from adding up: a firing
            // at 8,004,000,000 that is 4,000,000 ns late gives 8,000,000,000, and the first tick
            // is due at 9,000,000,000.
            const int64_t boundary = phase->monotonicNs - phase->intoSecondNs;
            periodic_ = timers_.startPeriodic(boundary + kNsPerSecond, kNsPerSecond, [this] { onAlignedTick(); });
        } else {
            // Firing 1 ms early reads as 999 ms into the second, so the next one-shot is aimed 1
            // ms ahead.
            scheduleAlignment(*phase);
        }
    }
    wake_();
}

}  // namespace velunor
