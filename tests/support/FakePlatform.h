#pragma once
// Test doubles of the platform layer: a clock that stands still until moved, one that runs at
// the real pace from a chosen instant, a fixed zone,
// a recorder of signals, a clock-change notice on demand, and timer services that never fire or
// fire on demand.
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"
#include "platform/TimeChangeWatcher.h"
#include "platform/TimerService.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace velunor::test {

// A calendar record from its fields (day of week left 0).
CivilDateTime makeCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);
// The local time point of those fields.
LocalTime makeLocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);

class FixedClock final : public IClock {
public:
    // localOffsetMinutes: the PC's local time minus UTC.
    explicit FixedClock(UtcTime utc, int localOffsetMinutes = 0);
    static UtcTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                       int millisecond = 0);

    UtcTime utcNow() const override { return utc_.load(); }
    HundredNanoseconds localOffset(UtcTime) const override { return localOffset_.load(); }
    int64_t monotonicNs() const override { return monotonicNs_.load(); }

    void setUtc(UtcTime utc) { utc_ = utc; }
    void setLocalOffsetMinutes(int minutes) { localOffset_ = std::chrono::minutes{minutes}; }
    // Moves the wall clock and the steady clock together.
    void advance(HundredNanoseconds by);

private:
    std::atomic<UtcTime> utc_;
    std::atomic<HundredNanoseconds> localOffset_;
    std::atomic<int64_t> monotonicNs_{1'000'000'000};
};

// The real clock's pace from a chosen UTC instant (local time is UTC): for exchanges whose
// stamps must move forward as the datagrams travel.
class RunningClock final : public IClock {
public:
    explicit RunningClock(UtcTime start);

    UtcTime utcNow() const override;
    HundredNanoseconds localOffset(UtcTime) const override { return HundredNanoseconds{0}; }
    int64_t monotonicNs() const override { return defaultClock().monotonicNs(); }

private:
    UtcTime start_;
    int64_t startNs_;
};

class FixedZone final : public ISystemZone {
public:
    // offsetMinutes: standard time ahead of UTC (UTC+8: 480); zoneKey: the zone table's key.
    FixedZone(int offsetMinutes, std::string zoneKey) : standard_{offsetMinutes, std::move(zoneKey)} {}
    StandardTime standardTime() const override { return standard_; }

private:
    StandardTime standard_;
};

// Records what parts signal, as short texts in the order they came, from any thread; tests
// connect it with Qt::DirectConnection so that it sees each signal where it is emitted.
class SignalRecorder {
public:
    void record(std::string event);
    std::vector<std::string> events() const;
    size_t count(const std::string& event) const;
    void clear();
    // Waits until this event has been recorded `times` times (false after timeoutMs).
    bool waitFor(const std::string& event, int timeoutMs, size_t times = 1) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<std::string> events_;
};

// Tells of a clock change only when the test says so.
class FakeClockSetNotice final : public IClockSetNotice {
public:
    bool start(std::function<void()> onClockSet) override;
    void stop() override;
    // Calls back as the real notice would, on the calling thread; false when nobody listens.
    bool fire();

private:
    std::mutex mutex_;
    std::function<void()> onClockSet_;
};

// Accepts timers and never runs them.
class NeverFiringTimerService final : public ITimerService {
public:
    TimerId startPeriodic(int64_t, int64_t, Callback) override { return ++lastId_; }
    TimerId startOneShot(int64_t, Callback) override { return ++lastId_; }
    void kill(TimerId) override {}

private:
    std::atomic<TimerId> lastId_{0};
};

// Runs the callbacks only when the test says so, on the test's thread.
class ManualTimerService final : public ITimerService {
public:
    TimerId startPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback) override;
    TimerId startOneShot(int64_t deadlineNs, Callback callback) override;
    void kill(TimerId id) override;

    // Runs every timer whose deadline is at or before nowNs once (periodic ones move on).
    void fireDue(int64_t nowNs);
    size_t activeCount() const;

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
