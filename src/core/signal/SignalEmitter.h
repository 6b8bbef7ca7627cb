#pragma once
// Plays one time-code frame through a display, one entry per 100 ms, on a thread of its own.
// Steps are paced by the timer service against absolute deadlines taken from one start instant,
// so a late step never pushes the later ones back.
#include "core/signal/ChangeAim.h"
#include "core/signal/FrameEnd.h"
#include "core/signal/FrameEncoder.h"
#include "core/signal/FrameParams.h"
#include "core/signal/SignalDisplay.h"
#include "core/time/TimeCorrection.h"
#include "platform/Clock.h"
#include "platform/ManualResetEvent.h"
#include "platform/SystemZone.h"
#include "platform/TimerService.h"

#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace velunor {

// What one calibration asks the frame to carry.
struct EmissionRequest {
    bool handFrame = false;  // the 82-position hand frame instead of the time frame
    // How far the network is ahead of the PC clock. None: no network time; the frame carries the
    // chosen zone's time from the PC clock alone and is marked uncorrected.
    std::optional<HundredNanoseconds> networkOffset;
    // How far the chosen zone's local time lies from the PC's standard local time, as the time
    // keeper holds it; applied with or without network time.
    HundredNanoseconds zoneOffset{0};
    bool dst = false;
    int zoneRow = 0;
    HandPositions hands;  // hand frame only
};

class SignalEmitter : public QObject {
    Q_OBJECT
public:
    SignalEmitter(ISignalDisplay& display, const IClock& clock, const ISystemZone& zone, ITimerService& timers,
                  QObject* parent = nullptr);
    // Ends a running emission (finished() is still signalled) and joins its thread.
    ~SignalEmitter() override;
    // The same, while the emitter and its display still stand: the display may then go.
    void stop();

    // Starts an emission; started() is signalled before this returns. False, and nothing
    // signalled, while an emission runs.
    bool startEmission(const EmissionRequest& request);

    // The current emission's corrected local time.
    CivilDateTime correctedLocalTime() const;

    bool isEmitting() const { return emitting_.load(); }
    // 0 when idle; during an emission the number of the step being shown.
    int stepIndex() const { return stepIndex_.load(); }
    int entry(int index) const { return sequence_[index].load(std::memory_order_relaxed); }
    // The time the last frame announces (its whole second is the frame's final edge).
    CivilDateTime encodedTime() const;

    // Where the display learns when its changes reach the screen (through a compositor), the
    // frame is aimed: the first step waits a little (the display learns meanwhile), and each
    // step is asked for when the aim known just before it says, so that its change shows on the
    // refresh nearest its instant. Any thread.
    void setAimedAhead(bool aimed) { aimedAhead_ = aimed; }
    void setAim(const ChangeAim& aim);
    ChangeAim aim() const;
    // The step whose change is the frame's last edge.
    int lastStep() const { return lastStep_; }
    // When the frame's last edge is due (steady clock); 0 before the first emission.
    int64_t finalEdgeNs() const { return finalEdgeNs_.load(); }

signals:
    void started();
    // From the emission thread, once the step grid is laid: when the frame's last edge is due
    // (steady clock).
    void finalEdgePlanned(int64_t finalEdgeNs);
    // From the emission thread, once the last step has passed, or the frame stopped and why.
    void finished(velunor::FrameEnd end);

private:
    void runEmission();
    // Waits for the steady clock to reach deadlineNs, or for a stop.
    void sleepUntil(int64_t deadlineNs);
    // One step of the frame whose first step is due at firstStepNs; true when the frame is over.
    bool advanceStep(int64_t firstStepNs);
    // When to take step `step` of an aimed frame whose first step is due at firstStepNs.
    int64_t aimedDeadlineNs(int64_t firstStepNs, int step) const;
    void storeSequence(const DisplaySequence& sequence);

    ISignalDisplay& display_;
    const IClock& clock_;
    const ISystemZone& zone_;
    ITimerService& timers_;

    // Written by startEmission before the thread starts; read by the emission thread.
    FrameParams params_;
    TimeCorrection correction_;
    int lastStep_ = 0;

    std::atomic<bool> emitting_{false};
    std::atomic<bool> stopRequested_{false};
    ManualResetEvent stepEvent_;  // set by the step timer, reset by the emission thread
    std::atomic<uint8_t> stepIndex_{0};
    std::array<std::atomic<uint8_t>, std::tuple_size_v<DisplaySequence>> sequence_{};
    std::atomic<LocalTime> encodedTime_{LocalTime{}};
    std::atomic<bool> aimedAhead_{false};
    mutable std::mutex aimMutex_;
    ChangeAim aim_;
    std::atomic<int64_t> finalEdgeNs_{0};

    std::thread thread_;
};

}  // namespace velunor
