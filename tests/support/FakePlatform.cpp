/*
 * Time moves only by hand in FixedClock, while RunningClock adds the real steady clock's progress
 * to a chosen start. The recorder, the notice and the manual timers each guard their state with a
 * mutex, since the code under test may reach them from other threads. Events and callbacks are
 * stored as they come in, and the test later reads them, waits for them or sets them off.
 */
#include "support/FakePlatform.h"

#include <algorithm>
#include <chrono>

namespace velunor::test {

FixedClock::FixedClock(UtcTime utc, int localOffsetMinutes)
    : utc_(utc), localOffset_(std::chrono::minutes{localOffsetMinutes})
{
}

CivilDateTime makeCivil(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    CivilDateTime civil;
    civil.year = static_cast<uint16_t>(year);
    civil.month = static_cast<uint16_t>(month);
    civil.day = static_cast<uint16_t>(day);
    civil.hour = static_cast<uint16_t>(hour);
    civil.minute = static_cast<uint16_t>(minute);
    civil.second = static_cast<uint16_t>(second);
    civil.millisecond = static_cast<uint16_t>(millisecond);
    return civil;
}

LocalTime makeLocalTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return localTimeOf(makeCivil(year, month, day, hour, minute, second, millisecond)).value_or(LocalTime{});
}

UtcTime FixedClock::utc(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    // Fields that utcTimeOf refuses give the default time point, the clock's epoch, and not a
    // failure.
    return utcTimeOf(makeCivil(year, month, day, hour, minute, second, millisecond)).value_or(UtcTime{});
}

void FixedClock::advance(HundredNanoseconds by)
{
    utc_ = utc_.load() + by;
    // The conversion multiplies by 100: advancing by 10,000,000 units moves the wall clock one
    // second and this counter 1,000,000,000 ns.
    monotonicNs_ += std::chrono::nanoseconds{by}.count();
}

RunningClock::RunningClock(UtcTime start) : start_(start), startNs_(defaultClock().monotonicNs()) {}

UtcTime RunningClock::utcNow() const
{
    // Measured on the steady clock, so setting the PC's clock during a test does not disturb this
    // one.
    const std::chrono::nanoseconds elapsed{defaultClock().monotonicNs() - startNs_};
    return start_ + std::chrono::duration_cast<HundredNanoseconds>(elapsed);
}

void SignalRecorder::record(std::string event)
{
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    arrived_.notify_all();
}

std::vector<std::string> SignalRecorder::events() const
{
    std::lock_guard lock(mutex_);
    return events_;
}

size_t SignalRecorder::count(const std::string& event) const
{
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count(events_.begin(), events_.end(), event));
}

void SignalRecorder::clear()
{
    std::lock_guard lock(mutex_);
    events_.clear();
}

bool SignalRecorder::waitFor(const std::string& event, int timeoutMs, size_t times) const
{
    std::unique_lock lock(mutex_);
    // The predicate is evaluated under the lock before the first wait, so events recorded earlier
    // count too and an early signal is not missed.
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return static_cast<size_t>(std::count(events_.begin(), events_.end(), event)) >= times;
    });
}

bool FakeClockSetNotice::start(std::function<void()> onClockSet)
{
    std::lock_guard lock(mutex_);
    onClockSet_ = std::move(onClockSet);
    return true;
}

void FakeClockSetNotice::stop()
{
    std::lock_guard lock(mutex_);
    onClockSet_ = nullptr;
}

bool FakeClockSetNotice::fire()
{
    std::lock_guard lock(mutex_);
    if (!onClockSet_)
        return false;
    // Called with the mutex held: a stop() on another thread returns only once the callback has
    // finished, and the callback itself must not call start() or stop(), which would lock the same
    // mutex again.
    onClockSet_();
    return true;
}

ITimerService::TimerId ManualTimerService::startPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback)
{
    std::lock_guard lock(mutex_);
    timers_[++lastId_] = {firstDeadlineNs, periodNs, std::move(callback)};
    return lastId_;
}

ITimerService::TimerId ManualTimerService::startOneShot(int64_t deadlineNs, Callback callback)
{
    std::lock_guard lock(mutex_);
    timers_[++lastId_] = {deadlineNs, 0, std::move(callback)};
    return lastId_;
}

void ManualTimerService::kill(TimerId id)
{
    std::lock_guard lock(mutex_);
    timers_.erase(id);
}

void ManualTimerService::fireDue(int64_t nowNs)
{
    // Callbacks are copied under the lock and run after its release, so they may start or kill
    // timers. One killed by an earlier callback of the same pass still runs, as its copy is
    // already here.
    std::vector<Callback> due;
    {
        std::lock_guard lock(mutex_);
        for (auto it = timers_.begin(); it != timers_.end();) {
            if (it->second.deadlineNs > nowNs) {
                ++it;
                continue;
            }
            due.push_back(it->second.callback);
            if (it->second.periodNs > 0) {
                // Moves on by one period from the old deadline, not from nowNs: with deadline 100,
                // period 50 and nowNs 230 it runs once, stands at 150 and is due again on the next
                // call.
                it->second.deadlineNs += it->second.periodNs;
                ++it;
            } else {
                it = timers_.erase(it);
            }
        }
    }
    for (auto& callback : due)
        callback();
}

size_t ManualTimerService::activeCount() const
{
    std::lock_guard lock(mutex_);
    return timers_.size();
}

}  // namespace velunor::test
