/*
 * Runs one emission at a time on a worker thread. StartEmission claims emitting_, stores the
 * parameters and the clock correction, then starts the thread. RunEmission lays out the step grid
 * and sleeps on stepEvent_, which the timer callback sets; each wake-up is one AdvanceStep, until
 * that reports the end. The thread clears emitting_ after its last use of the stored parameters.
 */
#include "signal/SignalEmitter.h"

#include "platform/Messages.h"
#include "platform/RealTimePriority.h"
#include "signal/EmissionPlan.h"

#include <system_error>

namespace velunor {

SignalEmitter::SignalEmitter(ISignalDisplay& display, IMessageTarget* parent, const IClock& clock,
                             const ISystemZone& zone, ITimerService& timers)
    : display_(display), parent_(parent), clock_(clock), zone_(zone), timers_(timers)
{
}

SignalEmitter::~SignalEmitter()
{
    // The flag goes first: a thread woken by the event must already find it set.
    stopRequested_ = true;
    stepEvent_.Set();
    if (thread_.joinable())
        thread_.join();
    if (retiring_.joinable())
        retiring_.join();
}

int SignalEmitter::StartEmission(const int64_t* networkOffset, const int64_t* zoneOffset, int uncorrected,
                                 int dst, int reserved, int zoneIndex, SYSTEMTIME hands, int handFrame)
{
    bool idle = false;
    if (!emitting_.compare_exchange_strong(idle, true))
        return 0;

    params_.frameType = handFrame ? 1 : 0;
    params_.uncorrected = uncorrected;
    params_.dst = dst;
    params_.reserved = reserved;
    params_.zoneIndex = zoneIndex;
    params_.hands = hands;
    lastStep_ = FrameLength(params_.frameType) - 1;
    correction_ = MakeTimeCorrection(networkOffset, zoneOffset, zone_);
    stopRequested_ = false;
    // The previous emission left this event set; without the reset the new thread would not wait
    // for WM_SIGNAL_STARTED.
    started_.Reset();

    // When thread_ is joinable, retiring_ is already empty: that thread joined it at its start.
    // Assigning over a joinable std::thread would terminate the program.
    if (thread_.joinable())
        retiring_ = std::move(thread_);
    try {
        thread_ = std::thread([this] { RunEmission(); });
    } catch (const std::system_error&) {
        emitting_ = false;
        return 0;
    }
    if (parent_)
        parent_->SendMessage(WM_SIGNAL_STARTED);
    started_.Set();
    return 1;
}

int SignalEmitter::GetCorrectedLocalTime(SYSTEMTIME* out) const
{
    if (!out)
        return 0;
    FileTimeToSystemTime(CorrectedLocalTicks(correction_, clock_, clock_.UtcNow()), *out);
    return 1;
}

SYSTEMTIME SignalEmitter::EncodedTime() const
{
    SYSTEMTIME st;
    FileTimeToSystemTime(encodedTicks_.load(), st);
    return st;
}

void SignalEmitter::RunEmission()
{
    if (retiring_.joinable())
        retiring_.join();
    // Each step is a wake-up and a paint that the watch sees; where the system allows, this
    // thread is not kept waiting behind busy ones.
    RaiseToRealTimePriority();
    // No step before the parent knows the emission has started.
    started_.Wait(-1);
    stepEvent_.Reset();

    // T0 and the steady clock are read together: the step grid is laid on the steady clock.
    const FILETIME t0 = CorrectedLocalTicks(correction_, clock_, clock_.UtcNow());
    const int64_t t0MonotonicNs = clock_.MonotonicNs();
    const EmissionPlan plan = PlanEmission(t0, params_.frameType);
    encodedTicks_ = plan.encodedTime;
    stepIndex_ = 0;

    const ITimerService::TimerId timer =
        timers_.StartPeriodic(t0MonotonicNs + plan.firstStepDelayNs, kBitPeriodNs, [this] { OnStepTimer(); });
    while (!stopRequested_) {
        // Deadlines that pass while this thread is held up count as one step.
        if (!stepEvent_.Wait(kStepTimeoutMs))
            break;
        // Reset comes before the stop check and the step: a tick during the step stays set for the
        // next wait, and a stop whose Set is wiped here is still seen in the flag.
        stepEvent_.Reset();
        if (stopRequested_ || AdvanceStep())
            break;
    }
    timers_.Kill(timer);

    // Cleared before the message, so that the parent's handler can already start the next
    // emission.
    emitting_ = false;
    if (parent_)
        parent_->SendMessage(WM_SIGNAL_ENDED);
}

void SignalEmitter::OnStepTimer() { stepEvent_.Set(); }

bool SignalEmitter::AdvanceStep()
{
    const int step = stepIndex_ + 1;
    if (step == 1) {
        DisplaySequence sequence{};
        SYSTEMTIME encoded;
        FileTimeToSystemTime(encodedTicks_.load(), encoded);
        BuildFrame(params_, encoded, sequence);
        StoreSequence(sequence);
    }
    // A hand frame of 82 positions has lastStep_ 81: steps 1 to 81 show entries 1 to 81, and step
    // 82 ends the frame and goes back to entry 0.
    if (step > lastStep_) {
        stepIndex_ = 0;
        display_.Invalidate();
        return true;
    }
    stepIndex_ = static_cast<uint8_t>(step);
    // Equal neighbours need no paint: entries 1, 1, 0 call ShowStep once, for the third.
    if (Entry(step - 1) != Entry(step))
        display_.ShowStep();
    return false;
}

void SignalEmitter::StoreSequence(const DisplaySequence& sequence)
{
    for (size_t i = 0; i < sequence.size(); ++i)
        sequence_[i].store(sequence[i], std::memory_order_relaxed);
}

}  // namespace velunor
