#include "support/FakePlatform.h"

#include <chrono>

namespace velunor::test {

FixedClock::FixedClock(FILETIME utc, int localOffsetMinutes)
    : utc_(utc), localOffsetTicks_(static_cast<int64_t>(localOffsetMinutes) * 60 * kTicksPerSecond)
{
}

SYSTEMTIME MakeSystemTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    SYSTEMTIME st;
    st.wYear = static_cast<uint16_t>(year);
    st.wMonth = static_cast<uint16_t>(month);
    st.wDay = static_cast<uint16_t>(day);
    st.wHour = static_cast<uint16_t>(hour);
    st.wMinute = static_cast<uint16_t>(minute);
    st.wSecond = static_cast<uint16_t>(second);
    st.wMilliseconds = static_cast<uint16_t>(millisecond);
    return st;
}

FILETIME FixedClock::Utc(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    FILETIME ft = 0;
    SystemTimeToFileTime(MakeSystemTime(year, month, day, hour, minute, second, millisecond), ft);
    return ft;
}

void FixedClock::Advance(int64_t ticks100ns)
{
    utc_ += ticks100ns;
    monotonicNs_ += ticks100ns * 100;
}

intptr_t RecordingMessageTarget::SendMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    std::lock_guard lock(mutex_);
    Message m{msg, wParam, lParam, false, {}};
    for (uint32_t textMsg : textMessages_)
        if (textMsg == msg && wParam)
            m.text = reinterpret_cast<const char*>(wParam);
    messages_.push_back(std::move(m));
    arrived_.notify_all();
    return 0;
}

bool RecordingMessageTarget::PostMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    std::lock_guard lock(mutex_);
    messages_.push_back({msg, wParam, lParam, true, {}});
    arrived_.notify_all();
    return true;
}

std::vector<RecordingMessageTarget::Message> RecordingMessageTarget::Messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<uint32_t> RecordingMessageTarget::Numbers() const
{
    std::lock_guard lock(mutex_);
    std::vector<uint32_t> numbers;
    for (const auto& m : messages_)
        numbers.push_back(m.msg);
    return numbers;
}

void RecordingMessageTarget::Clear()
{
    std::lock_guard lock(mutex_);
    messages_.clear();
}

bool RecordingMessageTarget::WaitFor(uint32_t msg, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (const auto& m : messages_)
            if (m.msg == msg)
                return true;
        return false;
    });
}

ITimerService::TimerId ManualTimerService::StartPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback)
{
    std::lock_guard lock(mutex_);
    timers_[++lastId_] = {firstDeadlineNs, periodNs, std::move(callback)};
    return lastId_;
}

ITimerService::TimerId ManualTimerService::StartOneShot(int64_t deadlineNs, Callback callback)
{
    std::lock_guard lock(mutex_);
    timers_[++lastId_] = {deadlineNs, 0, std::move(callback)};
    return lastId_;
}

void ManualTimerService::Kill(TimerId id)
{
    std::lock_guard lock(mutex_);
    timers_.erase(id);
}

void ManualTimerService::FireDue(int64_t nowNs)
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

size_t ManualTimerService::ActiveCount() const
{
    std::lock_guard lock(mutex_);
    return timers_.size();
}

}  // namespace velunor::test
