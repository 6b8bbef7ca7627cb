#include "support/FakePlatform.h"

#include <algorithm>
#include <chrono>

namespace velunor::test {

FixedClock::FixedClock(Ticks utc, int localOffsetMinutes)
    : utc_(utc), localOffsetTicks_(static_cast<int64_t>(localOffsetMinutes) * 60 * kTicksPerSecond)
{
}

CivilDateTime makeSystemTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    CivilDateTime st;
    st.year = static_cast<uint16_t>(year);
    st.month = static_cast<uint16_t>(month);
    st.day = static_cast<uint16_t>(day);
    st.hour = static_cast<uint16_t>(hour);
    st.minute = static_cast<uint16_t>(minute);
    st.second = static_cast<uint16_t>(second);
    st.millisecond = static_cast<uint16_t>(millisecond);
    return st;
}

Ticks FixedClock::utc(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    Ticks ft = 0;
    civilToTicks(makeSystemTime(year, month, day, hour, minute, second, millisecond), ft);
    return ft;
}

void FixedClock::advance(int64_t ticks100ns)
{
    utc_ += ticks100ns;
    monotonicNs_ += ticks100ns * 100;
}

RunningClock::RunningClock(Ticks start) : start_(start), startNs_(defaultClock().monotonicNs()) {}

Ticks RunningClock::utcNow() const { return start_ + (defaultClock().monotonicNs() - startNs_) / 100; }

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
