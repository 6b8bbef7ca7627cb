#pragma once
// The program's clock: the PC clock corrected by the network offset and by the zone offset,
// announced to a target window once per corrected second by a tick thread of its own.
//
// Messages to the target, all sent (the sender waits until they are handled); texts and the
// time record live in the tick thread's storage and are valid only while the message is handled:
//   WM_TK_DATE (1126)         wParam: const char* "YYYY-MM-DD", or "----------" from Stop
//   WM_TK_TIME (1127)         wParam: const char* "HH:MM:SS", or "--:--:--" from Stop;
//                             lParam: const SYSTEMTIME* of the corrected time, 0 from Stop
//   WM_TK_WEEKDAY (1128)      wParam: 0 (Sunday) to 6, 0 from Stop
//   WM_TK_OFFSET_STATE (1132) on every SetNetworkOffset, wParam 0, lParam 0
// A tick sends date, weekday and time when the date changed (and after SetNetworkOffset),
// else only the time. Stop sends time, date, weekday, in that order.
#include "platform/Clock.h"
#include "platform/ManualResetEvent.h"
#include "platform/MessageTarget.h"
#include "platform/SystemTime.h"
#include "platform/SystemZone.h"
#include "platform/TimerService.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace velunor {

class CTimeKeeper {
public:
    explicit CTimeKeeper(const IClock& clock = DefaultClock(), const ISystemZone& zone = DefaultSystemZone(),
                         ITimerService& timers = DefaultTimerService());
    // Ends and joins the tick thread without announcing anything. A tick may be waiting for the
    // target to handle a message: the owner stops the clock, or releases its target, first.
    ~CTimeKeeper();
    CTimeKeeper(const CTimeKeeper&) = delete;
    CTimeKeeper& operator=(const CTimeKeeper&) = delete;

    // None: the clock still runs but announces nothing.
    void SetTargetWindow(IMessageTarget* target);

    // 100 ns units added to the PC clock; none clears it and marks it invalid. The next tick
    // announces the date again. Sends WM_TK_OFFSET_STATE. Always true.
    bool SetNetworkOffset(std::optional<int64_t> offset);
    // Bias of the chosen zone in minutes (UTC = local + bias), daylight saving already counted.
    // Zone offset = (PC standard bias - targetBias) x 600,000,000. From then on the corrected
    // time is built on the PC's standard time, so a PC in daylight saving does not count its
    // hour twice.
    void SetZoneBias(int32_t targetBias);

    // PC local time + network offset + zone offset; false only when out is null or the sum is
    // not a valid time.
    bool GetCorrectedLocalTime(SYSTEMTIME* out) const;

    // Starts the tick thread; true when one runs. On a running clock (or one whose thread was
    // told to stop but has not ended yet) it keeps that thread running and starts no other.
    bool Start();
    // Ends the tick thread, waiting for it at most 400 ms, and shows dashes.
    void Stop();
    // One display step; with a time given it is announced instead of the corrected time.
    void Tick(const SYSTEMTIME* time = nullptr);

    int64_t GetNetworkOffset() const { return networkOffset_.load(); }
    int64_t GetZoneOffset() const { return zoneOffset_.load(); }
    bool IsOffsetValid() const { return offsetValid_.load(); }
    bool IsRunning() const { return running_.load(); }

    static constexpr int kStopWaitMs = 400;

private:
    enum class ThreadState { None, Running, StopRequested, Exiting, Ended };

    std::optional<FILETIME> CorrectedFileTime() const;
    void TickThread();
    bool TickThreadShouldEnd();
    void Send(uint32_t msg, uintptr_t wParam, intptr_t lParam);

    const IClock& clock_;
    const ISystemZone& zone_;
    ITimerService& timers_;

    std::atomic<IMessageTarget*> target_{nullptr};
    std::atomic<int64_t> networkOffset_{0};
    std::atomic<int64_t> zoneOffset_{0};
    // The PC's standard offset from UTC (100 ns) read by SetZoneBias; none before the first call.
    static constexpr int64_t kNoStandardOffset = INT64_MIN;
    std::atomic<int64_t> pcStandardOffset_{kNoStandardOffset};
    std::atomic<bool> offsetValid_{false};
    std::atomic<bool> running_{false};
    // Year, month and day last announced, packed; 0 when nothing was announced.
    std::atomic<uint32_t> announcedDate_{0};

    ManualResetEvent wake_;
    std::mutex threadMutex_;
    std::condition_variable threadStateChanged_;
    ThreadState threadState_ = ThreadState::None;
    std::thread thread_;
};

}  // namespace velunor
