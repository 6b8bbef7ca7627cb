/*
 * Calls wake at the start of each second of the corrected time. Start begins with a short search
 * period; the first tick outside the aligned window replaces it with a one-shot aimed at the next
 * boundary, and that one-shot starts a one-second period. A periodic tick that has drifted out of
 * the window goes back to the one-shot. The mutex guards the timer ids and the stopping flag.
 */
#include "nettime/AlignedTicker.h"

namespace velunor {
namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;
constexpr int64_t kSearchPeriodNs = 100'000'000;

}  // namespace

CAlignedTicker::CAlignedTicker(ITimerService& timers, const IClock& clock, CorrectedNow correctedNow,
                               std::function<void()> wake)
    : timers_(timers), clock_(clock), correctedNow_(std::move(correctedNow)), wake_(std::move(wake))
{
}

CAlignedTicker::~CAlignedTicker()
{
    ITimerService::TimerId periodic, oneShot;
    {
        std::lock_guard lock(mutex_);
        // A callback that gets the lock after this returns early, so it cannot start a timer whose
        // id was not copied here.
        stopping_ = true;
        periodic = periodic_;
        oneShot = oneShot_;
    }
    // Not under the lock: Kill waits for a running callback, which may be waiting for it.
    for (const ITimerService::TimerId id : {periodic, oneShot})
        if (id != 0)
            timers_.Kill(id);
}

void CAlignedTicker::Start()
{
    // Held until periodic_ is stored: an early tick waits for the lock and then finds the id it
    // may have to kill.
    std::lock_guard lock(mutex_);
    periodic_ = timers_.StartPeriodic(clock_.MonotonicNs() + kSearchPeriodNs, kSearchPeriodNs,
                                      [this] { OnAlignedTick(); });
}

std::optional<CAlignedTicker::Phase> CAlignedTicker::ReadPhase() const
{
    const std::optional<FILETIME> corrected = correctedNow_();
    const int64_t monotonic = clock_.MonotonicNs();
    if (!corrected || *corrected < 0)
        return std::nullopt;
    // FILETIME counts 100 ns ticks, so the ticks into the second times 100 give nanoseconds:
    // 3,000,000 ticks are 300 ms.
    return Phase{*corrected % kTicksPerSecond * 100, monotonic};
}

// The one-shot aims at the next corrected boundary on the steady clock, so the timer service
// sleeps to the boundary itself instead of rounding to a whole millisecond.
void CAlignedTicker::ScheduleAlignment(const Phase& phase)
{
    // At 300 ms into the second, the one-shot is due 700 ms after the steady reading.
    oneShot_ = timers_.StartOneShot(phase.monotonicNs + kNsPerSecond - phase.intoSecondNs, [this] { OnAlignment(); });
}

void CAlignedTicker::OnAlignedTick()
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        const std::optional<Phase> phase = ReadPhase();
        // Without a corrected time no timer is left running and wake is not called.
        if (!phase) {
            timers_.Kill(periodic_);
            periodic_ = 0;
            return;
        }
        if (phase->intoSecondNs >= kAlignedWindowNs) {
            timers_.Kill(periodic_);
            periodic_ = 0;
            ScheduleAlignment(*phase);
        }
    }
    // Called after the lock is released, so that a slow wake does not hold up the destructor's
    // first step.
    wake_();
}

void CAlignedTicker::OnAlignment()
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        oneShot_ = 0;
        const std::optional<Phase> phase = ReadPhase();
        if (!phase)
            return;
        if (phase->intoSecondNs < kAlignedWindowNs) {
            // Counting from the boundary, not from now, keeps lateness from adding up: a one-shot
            // 2 ms late sets the next tick 998 ms ahead.
            const int64_t boundary = phase->monotonicNs - phase->intoSecondNs;
            periodic_ = timers_.StartPeriodic(boundary + kNsPerSecond, kNsPerSecond, [this] { OnAlignedTick(); });
        } else {
            // Also reached when the one-shot fires slightly early: at 999 ms into the second it is
            // set again for 1 ms later.
            ScheduleAlignment(*phase);
        }
    }
    wake_();
}

}  // namespace velunor
