#include "core/signal/SignalEmitter.h"

#include "core/signal/EmissionPlan.h"
#include "platform/RealTimePriority.h"
#include "platform/ThreadName.h"

#include <algorithm>
#include <system_error>

namespace velunor {
namespace {

// How long before the first step its deadline is taken: time for the display to learn its aim.
constexpr int64_t kLeadSettleNs = 250'000'000;

}  // namespace

SignalEmitter::SignalEmitter(ISignalDisplay& display, const IClock& clock, const ISystemZone& zone,
                             ITimerService& timers, QObject* parent)
    : QObject(parent), display_(display), clock_(clock), zone_(zone), timers_(timers)
{
}

SignalEmitter::~SignalEmitter() { stop(); }

void SignalEmitter::stop()
{
    stopRequested_ = true;
    stepEvent_.set();
    if (thread_.joinable())
        thread_.join();
}

bool SignalEmitter::startEmission(const EmissionRequest& request)
{
    bool idle = false;
    if (!emitting_.compare_exchange_strong(idle, true))
        return false;
    // The last emission's thread has signalled finished() and is on its way out.
    if (thread_.joinable())
        thread_.join();

    params_.type = request.handFrame ? FrameType::Hand : FrameType::Time;
    params_.uncorrected = !request.networkOffset;
    params_.dst = request.dst;
    params_.zoneIndex = request.zoneRow;
    params_.hands = request.hands;
    lastStep_ = frameLength(params_.type) - 1;
    correction_ =
        makeTimeCorrection({request.networkOffset.value_or(HundredNanoseconds{0}), request.zoneOffset}, zone_);
    stopRequested_ = false;

    // No step before the owner knows the emission has started.
    emit started();
    try {
        thread_ = std::thread([this] { runEmission(); });
    } catch (const std::system_error&) {
        emitting_ = false;
        emit finished(FrameEnd::NotStarted);
        return false;
    }
    return true;
}

CivilDateTime SignalEmitter::correctedLocalTime() const
{
    return toCivil(correctedTime(correction_, clock_, clock_.utcNow())).value_or(CivilDateTime{});
}

CivilDateTime SignalEmitter::encodedTime() const { return toCivil(encodedTime_.load()).value_or(CivilDateTime{}); }

void SignalEmitter::runEmission()
{
    nameCurrentThread("signal frame");
    // Each step is a wake-up and a paint that the watch sees; where the system allows, this
    // thread is not kept waiting behind busy ones.
    raiseToRealTimePriority();
    stepEvent_.reset();

    // T0 and the steady clock are read together: the step grid is laid on the steady clock.
    const LocalTime t0 = correctedTime(correction_, clock_, clock_.utcNow());
    const int64_t t0MonotonicNs = clock_.monotonicNs();
    const EmissionPlan plan = planEmission(t0, params_.type);
    encodedTime_ = plan.encodedTime;
    stepIndex_ = 0;

    const int64_t firstStepNs = t0MonotonicNs + plan.firstStepDelayNs;
    finalEdgeNs_ = firstStepNs + static_cast<int64_t>(lastStep_ - 1) * kBitPeriodNs;
    emit finalEdgePlanned(finalEdgeNs_.load());
    const bool aimed = aimedAhead_.load();
    // A stop asked for meanwhile ends the frame before its first step.
    if (aimed)
        sleepUntil(firstStepNs - kLeadSettleNs);
    const auto setStepEvent = [this] { stepEvent_.set(); };
    // Unaimed, one grid of deadlines; aimed, one deadline at a time, each from the freshest aim.
    const int64_t firstDeadlineNs = aimed ? aimedDeadlineNs(firstStepNs, 1) : firstStepNs;
    ITimerService::TimerId timer = aimed ? timers_.startOneShot(firstDeadlineNs, setStepEvent)
                                         : timers_.startPeriodic(firstDeadlineNs, kBitPeriodNs, setStepEvent);
    // The stall time-out counts from each step's deadline: the first step may lie up to 2 s ahead.
    const int64_t waitedFromNs = aimed ? clock_.monotonicNs() : t0MonotonicNs;
    int timeoutMs = static_cast<int>(std::max<int64_t>(firstDeadlineNs - waitedFromNs, 0) / 1'000'000) + kStepTimeoutMs;
    FrameEnd end = FrameEnd::Cancelled;
    while (!stopRequested_) {
        if (!stepEvent_.wait(timeoutMs)) {
            end = FrameEnd::Stalled;
            break;
        }
        timeoutMs = kStepTimeoutMs;
        stepEvent_.reset();
        if (stopRequested_)
            break;
        // On one grid of deadlines, a thread held up past a whole step could only show the rest
        // of the frame a step late, and the watch would set itself that much late by its last
        // edge. The frame ends instead: the watch sets nothing and the user calibrates again.
        const int64_t stepDeadlineNs = firstStepNs + static_cast<int64_t>(stepIndex_) * kBitPeriodNs;
        if (!aimed && clock_.monotonicNs() - stepDeadlineNs >= kBitPeriodNs) {
            end = FrameEnd::FellBehind;
            break;
        }
        if (advanceStep(firstStepNs)) {
            end = FrameEnd::Completed;
            break;
        }
        if (aimed) {
            timers_.kill(timer);
            timer = timers_.startOneShot(aimedDeadlineNs(firstStepNs, stepIndex_ + 1), setStepEvent);
        }
    }
    timers_.kill(timer);

    emitting_ = false;
    emit finished(end);
}

void SignalEmitter::setAim(const ChangeAim& aim)
{
    std::lock_guard lock(aimMutex_);
    aim_ = aim;
}

ChangeAim SignalEmitter::aim() const
{
    std::lock_guard lock(aimMutex_);
    return aim_;
}

int64_t SignalEmitter::aimedDeadlineNs(int64_t firstStepNs, int step) const
{
    return aim().requestAtNs(firstStepNs + static_cast<int64_t>(step - 1) * kBitPeriodNs);
}

void SignalEmitter::sleepUntil(int64_t deadlineNs)
{
    if (deadlineNs <= clock_.monotonicNs())
        return;
    const ITimerService::TimerId timer = timers_.startOneShot(deadlineNs, [this] { stepEvent_.set(); });
    stepEvent_.wait(static_cast<int>((deadlineNs - clock_.monotonicNs()) / 1'000'000) + kStepTimeoutMs);
    timers_.kill(timer);
    stepEvent_.reset();
}

bool SignalEmitter::advanceStep(int64_t firstStepNs)
{
    const int step = stepIndex_ + 1;
    if (step == 1) {
        DisplaySequence sequence{};
        buildFrame(params_, encodedTime(), sequence);
        storeSequence(sequence);
    }
    if (step > lastStep_) {
        stepIndex_ = 0;
        display_.frameEnded();
        return true;
    }
    stepIndex_ = static_cast<uint8_t>(step);
    if (entry(step - 1) != entry(step)) {
        display_.showStep({.step = step,
                           .entry = entry(step),
                           .dueNs = firstStepNs + static_cast<int64_t>(step - 1) * kBitPeriodNs,
                           .requestedNs = clock_.monotonicNs(),
                           .finalEdge = step == lastStep_});
    }
    return false;
}

void SignalEmitter::storeSequence(const DisplaySequence& sequence)
{
    for (size_t i = 0; i < sequence.size(); ++i)
        sequence_[i].store(sequence[i], std::memory_order_relaxed);
}

}  // namespace velunor
