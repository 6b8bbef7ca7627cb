/*
 * Turns the PC clock into a corrected local time and sends it as text to a target window. A ticker
 * sets an event, the tick thread wakes on it, and Tick computes the time and sends what changed.
 * The offsets and the target are atomics, so other threads change them without a lock. The
 * thread's life is a state guarded by one mutex: Start and Stop request changes, and the thread
 * itself posts Exiting and Ended.
 */
#include "nettime/TimeKeeper.h"

#include "nettime/AlignedTicker.h"
#include "platform/Messages.h"

#include <chrono>
#include <cstdio>
#include <system_error>

namespace velunor {
namespace {

// Longest sleep between two looks at the thread state; a sleep that times out checks for a stop
// request but sends nothing.
constexpr int kTickWaitMs = 200;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;

// 5 March 2024 packs to 0x07E80305. Month and day are at least 1 in a real date, so 0 stays free
// to mean that nothing was announced.
uint32_t PackDate(const SYSTEMTIME& st) { return uint32_t{st.wYear} << 16 | uint32_t{st.wMonth} << 8 | st.wDay; }

}  // namespace

CTimeKeeper::CTimeKeeper(const IClock& clock, const ISystemZone& zone, ITimerService& timers)
    : clock_(clock), zone_(zone), timers_(timers)
{
}

CTimeKeeper::~CTimeKeeper()
{
    {
        std::lock_guard lock(threadMutex_);
        if (threadState_ == ThreadState::Running)
            threadState_ = ThreadState::StopRequested;
    }
    wake_.Set();
    if (thread_.joinable())
        thread_.join();
}

void CTimeKeeper::SetTargetWindow(IMessageTarget* target) { target_ = target; }

void CTimeKeeper::Send(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    // Loaded once, so the null test and the call see the same pointer even if SetTargetWindow
    // changes it in between.
    if (IMessageTarget* target = target_.load())
        target->SendMessage(msg, wParam, lParam);
}

bool CTimeKeeper::SetNetworkOffset(std::optional<int64_t> offset)
{
    networkOffset_ = offset.value_or(0);
    offsetValid_ = offset.has_value();
    announcedDate_ = 0;
    Send(WM_TK_OFFSET_STATE, 0, 0);
    return true;
}

void CTimeKeeper::SetZoneBias(int32_t targetBias)
{
    // With a PC bias of -60 and a target bias of -540 the standard offset is +60 minutes and the
    // zone offset +480, together UTC+9.
    const long pcBias = zone_.GetTimeZoneInformation().Bias;
    pcStandardOffset_ = -pcBias * kTicksPerMinute;
    zoneOffset_ = static_cast<int64_t>(static_cast<double>(pcBias - targetBias) * kTicksPerMinute);
}

std::optional<FILETIME> CTimeKeeper::CorrectedFileTime() const
{
    const FILETIME utc = clock_.UtcNow();
    const int64_t standardOffset = pcStandardOffset_.load();
    const FILETIME local =
        utc + (standardOffset == kNoStandardOffset ? clock_.LocalOffsetTicks(utc) : standardOffset);
    const FILETIME corrected = local + (networkOffset_.load() + zoneOffset_.load());
    if (corrected < 0)
        return std::nullopt;
    return corrected;
}

bool CTimeKeeper::GetCorrectedLocalTime(SYSTEMTIME* out) const
{
    if (!out)
        return false;
    const std::optional<FILETIME> corrected = CorrectedFileTime();
    return corrected && FileTimeToSystemTime(*corrected, *out);
}

void CTimeKeeper::Tick(const SYSTEMTIME* time)
{
    SYSTEMTIME now;
    if (!GetCorrectedLocalTime(&now))
        return;
    if (time)
        now = *time;
    const uint32_t date = PackDate(now);
    // Stores the new date and fetches the old one in a single step; after SetNetworkOffset the old
    // one is 0, so date and weekday go out even on the same day.
    if (announcedDate_.exchange(date) != date) {
        char dateText[64];
        std::snprintf(dateText, sizeof dateText, "%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
        Send(WM_TK_DATE, reinterpret_cast<uintptr_t>(dateText), 0);
        Send(WM_TK_WEEKDAY, now.wDayOfWeek, 0);
    }
    char timeText[64];
    std::snprintf(timeText, sizeof timeText, "%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
    Send(WM_TK_TIME, reinterpret_cast<uintptr_t>(timeText), reinterpret_cast<intptr_t>(&now));
}

bool CTimeKeeper::Start()
{
    running_ = true;
    std::unique_lock lock(threadMutex_);
    switch (threadState_) {
    case ThreadState::Running:
        return true;
    case ThreadState::StopRequested:
        // An earlier Stop gave up waiting; the thread has not seen its request yet, so it is
        // withdrawn and that thread goes on ticking.
        threadState_ = ThreadState::Running;
        return true;
    case ThreadState::Exiting:
        // Past its last message: it ends at once.
        threadStateChanged_.wait(lock, [this] { return threadState_ == ThreadState::Ended; });
        break;
    case ThreadState::None:
    case ThreadState::Ended:
        break;
    }
    // A thread that outlasted Stop's wait is still joinable after it ended, and assigning over a
    // joinable std::thread terminates the program.
    if (thread_.joinable())
        thread_.join();
    wake_.Reset();  // a wake-up left by the last Stop; one from a Stop after this must count
    threadState_ = ThreadState::Running;
    try {
        thread_ = std::thread(&CTimeKeeper::TickThread, this);
    } catch (const std::system_error&) {
        threadState_ = ThreadState::None;
        return false;
    }
    return true;
}

void CTimeKeeper::Stop()
{
    offsetValid_ = false;
    running_ = false;
    {
        // The timed wait below releases this mutex, which the thread needs to see the request and
        // to post Ended; a plain join under the lock would never return.
        std::unique_lock lock(threadMutex_);
        if (threadState_ == ThreadState::Running)
            threadState_ = ThreadState::StopRequested;
        wake_.Set();
        // The tick thread may be waiting for this very thread to handle its message; then it is
        // left to end on its own at its next wake-up.
        if (thread_.joinable() &&
            threadStateChanged_.wait_for(lock, std::chrono::milliseconds(kStopWaitMs),
                                         [this] { return threadState_ == ThreadState::Ended; })) {
            thread_.join();
            threadState_ = ThreadState::None;
        }
    }
    // Sent after the mutex is released, so a handler that calls Start or Stop does not block on
    // it.
    Send(WM_TK_TIME, reinterpret_cast<uintptr_t>("--:--:--"), 0);
    Send(WM_TK_DATE, reinterpret_cast<uintptr_t>("----------"), 0);
    Send(WM_TK_WEEKDAY, 0, 0);
}

bool CTimeKeeper::TickThreadShouldEnd()
{
    // Test and change share one lock: until Exiting is set Start can withdraw the request,
    // afterwards it has to wait for Ended.
    std::lock_guard lock(threadMutex_);
    if (threadState_ != ThreadState::StopRequested)
        return false;
    threadState_ = ThreadState::Exiting;
    return true;
}

void CTimeKeeper::TickThread()
{
    {
        // The inner block destroys the ticker, whose callbacks use this object, before Ended tells
        // others that the thread is done.
        CAlignedTicker ticker(timers_, clock_, [this] { return CorrectedFileTime(); }, [this] { wake_.Set(); });
        ticker.Start();
        for (;;) {
            const bool woken = wake_.Wait(kTickWaitMs);
            // Reset before the work, so a wake-up that arrives during Tick stays set and the next
            // Wait returns at once.
            if (woken)
                wake_.Reset();
            if (TickThreadShouldEnd())
                break;
            if (woken)
                Tick();
        }
    }
    std::lock_guard lock(threadMutex_);
    threadState_ = ThreadState::Ended;
    threadStateChanged_.notify_all();
}

}  // namespace velunor
