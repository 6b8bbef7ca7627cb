#pragma once
// Plays one time-code frame through a display, one entry per 100 ms, on a thread of its own.
// Steps are paced by the timer service against absolute deadlines taken from one start instant,
// so a late step never pushes the later ones back.
#include "platform/Clock.h"
#include "platform/ManualResetEvent.h"
#include "platform/MessageTarget.h"
#include "platform/SystemZone.h"
#include "platform/TimerService.h"
#include "signal/FrameEncoder.h"
#include "signal/FrameParams.h"
#include "signal/SignalDisplay.h"
#include "signal/TimeCorrection.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

namespace velunor {

class SignalEmitter {
public:
    // parent receives WM_SIGNAL_STARTED and WM_SIGNAL_ENDED; it may be null.
    SignalEmitter(ISignalDisplay& display, IMessageTarget* parent, const IClock& clock, const ISystemZone& zone,
                  ITimerService& timers);
    // Ends a running emission (WM_SIGNAL_ENDED is still sent) and joins its thread.
    ~SignalEmitter();
    SignalEmitter(const SignalEmitter&) = delete;
    SignalEmitter& operator=(const SignalEmitter&) = delete;

    // Starts an emission and sends WM_SIGNAL_STARTED before it returns; 1 when started. A request
    // while an emission runs is refused with 0 and changes nothing. Offsets are copied at once;
    // with either pointer null the frame carries the PC's own local time. Any non-zero handFrame
    // asks for the hand frame (82 positions) with the hour, minute and second of hands.
    int StartEmission(const int64_t* networkOffset, const int64_t* zoneOffset, int uncorrected, int dst,
                      int reserved, int zoneIndex, SYSTEMTIME hands, int handFrame);

    // The current emission's corrected local time; 0 only for a null output.
    int GetCorrectedLocalTime(SYSTEMTIME* out) const;

    bool IsEmitting() const { return emitting_.load(); }
    // 0 when idle; during an emission the number of the step being shown.
    int StepIndex() const { return stepIndex_.load(); }
    // The entry to show now: display sequence[step index].
    int ShownEntry() const { return sequence_[stepIndex_.load()].load(std::memory_order_relaxed); }
    int Entry(int index) const { return sequence_[index].load(std::memory_order_relaxed); }
    // The time the last frame announces (its whole second is the frame's final edge).
    SYSTEMTIME EncodedTime() const;

private:
    void RunEmission();
    void OnStepTimer();
    // One step; true when the emission is over.
    bool AdvanceStep();
    void StoreSequence(const DisplaySequence& sequence);

    ISignalDisplay& display_;
    IMessageTarget* parent_;
    const IClock& clock_;
    const ISystemZone& zone_;
    ITimerService& timers_;

    // Written by StartEmission before the thread starts; read by the emission thread.
    tFrameParams params_;
    TimeCorrection correction_;
    int lastStep_ = 0;

    std::atomic<bool> emitting_{false};
    std::atomic<bool> stopRequested_{false};
    ManualResetEvent started_;    // WM_SIGNAL_STARTED has been handled
    ManualResetEvent stepEvent_;  // set by the step timer, reset by the emission thread
    std::atomic<uint8_t> stepIndex_{0};
    std::array<std::atomic<uint8_t>, std::tuple_size_v<DisplaySequence>> sequence_{};
    std::atomic<FILETIME> encodedTicks_{0};

    std::thread thread_;
    // The previous emission's thread, which may still be returning from WM_SIGNAL_ENDED; the
    // next emission thread joins it, so the caller never waits on a thread that waits on it.
    std::thread retiring_;
};

}  // namespace velunor
