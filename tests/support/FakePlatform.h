#pragma once
// Test doubles of the platform layer: a clock that stands still until moved, a fixed zone,
// a message target that records, and timer services that never fire or fire on demand.
#include "platform/Clock.h"
#include "platform/MessageTarget.h"
#include "platform/SystemZone.h"
#include "platform/TimerService.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace velunor::test {

// A calendar record from its fields (day of week left 0).
SYSTEMTIME MakeSystemTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                          int millisecond = 0);

class FixedClock final : public IClock {
public:
    // utc: 100 ns ticks since 1601; localOffsetMinutes: the PC's local time minus UTC.
    explicit FixedClock(FILETIME utc = 0, int localOffsetMinutes = 0);
    static FILETIME Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);

    FILETIME UtcNow() const override { return utc_.load(); }
    int64_t LocalOffsetTicks(FILETIME) const override { return localOffsetTicks_.load(); }
    int64_t MonotonicNs() const override { return monotonicNs_.load(); }

    void SetUtc(FILETIME utc) { utc_ = utc; }
    void SetLocalOffsetMinutes(int minutes) { localOffsetTicks_ = minutes * 60 * kTicksPerSecond; }
    // Moves the wall clock and the steady clock together.
    void Advance(int64_t ticks100ns);

private:
    std::atomic<FILETIME> utc_;
    std::atomic<int64_t> localOffsetTicks_;
    std::atomic<int64_t> monotonicNs_{1'000'000'000};
};

class FixedZone final : public ISystemZone {
public:
    FixedZone(long bias, std::string standardName) : info_{bias, std::move(standardName)} {}
    TimeZoneInformation GetTimeZoneInformation() const override { return info_; }

private:
    TimeZoneInformation info_;
};

// Records every message; a send is answered by the optional reply function (0 otherwise).
class RecordingMessageTarget final : public IMessageTarget {
public:
    struct Message {
        uint32_t msg;
        uintptr_t wParam;
        intptr_t lParam;
        bool posted;
        std::string text;  // wParam read as a C string, when the recorder was told to
    };

    intptr_t SendMessage(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0) override;
    bool PostMessage(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0) override;

    // wParam of these messages points at text valid only during the send: copy it.
    void ReadTextOf(std::vector<uint32_t> messages) { textMessages_ = std::move(messages); }
    std::vector<Message> Messages() const;
    std::vector<uint32_t> Numbers() const;
    void Clear();
    // Waits until a message with this number has arrived (false after timeoutMs).
    bool WaitFor(uint32_t msg, int timeoutMs);

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Message> messages_;
    std::vector<uint32_t> textMessages_;
};

// Accepts timers and never runs them.
class NeverFiringTimerService final : public ITimerService {
public:
    TimerId StartPeriodic(int64_t, int64_t, Callback) override { return ++lastId_; }
    TimerId StartOneShot(int64_t, Callback) override { return ++lastId_; }
    void Kill(TimerId) override {}

private:
    std::atomic<TimerId> lastId_{0};
};

// Runs the callbacks only when the test says so, on the test's thread.
class ManualTimerService final : public ITimerService {
public:
    TimerId StartPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback) override;
    TimerId StartOneShot(int64_t deadlineNs, Callback callback) override;
    void Kill(TimerId id) override;

    // Runs every timer whose deadline is at or before nowNs once (periodic ones move on).
    void FireDue(int64_t nowNs);
    size_t ActiveCount() const;

private:
    struct Timer {
        int64_t deadlineNs;
        int64_t periodNs;
        Callback callback;
    };
    mutable std::mutex mutex_;
    std::map<TimerId, Timer> timers_;
    TimerId lastId_ = 0;
};

}  // namespace velunor::test
