/*
 * Keeps timers in a map by rising id, so map order is start order, and scans it for the earliest
 * deadline on each query. A service asks nextDeadline() how long to sleep, then calls takeDue()
 * until it returns none.
 */
#include "platform/TimerQueue.h"

#include <algorithm>

namespace velunor {
namespace {

// The first of the earliest, so that timers due together run in the order they were started.
constexpr auto kByDeadline = [](const auto& a, const auto& b) { return a.second.deadlineNs < b.second.deadlineNs; };

}  // namespace

TimerQueue::TimerId TimerQueue::add(int64_t deadlineNs, int64_t periodNs, ITimerService::Callback callback)
{
    const TimerId id = nextId_++;
    timers_[id] = Timer{deadlineNs, periodNs, std::make_shared<ITimerService::Callback>(std::move(callback))};
    return id;
}

std::optional<int64_t> TimerQueue::nextDeadline() const
{
    if (timers_.empty())
        return std::nullopt;
    return std::min_element(timers_.begin(), timers_.end(), kByDeadline)->second.deadlineNs;
}

std::optional<TimerQueue::Due> TimerQueue::takeDue(int64_t nowNs)
{
    if (timers_.empty())
        return std::nullopt;
    const auto next = std::min_element(timers_.begin(), timers_.end(), kByDeadline);
    Timer& timer = next->second;
    if (timer.deadlineNs > nowNs)
        return std::nullopt;
    // Shares ownership of the callback, so it outlives the erase below or a remove() while it
    // runs.
    Due due{next->first, timer.callback};
    if (const int64_t period = timer.periodNs; period > 0) {
        // With deadline 100, period 10 and now 135, following starts at 110 and gains (25 / 10 +
        // 1) * 10 = 30, giving 140.
        int64_t following = timer.deadlineNs + period;
        if (following <= nowNs)
            following += ((nowNs - following) / period + 1) * period;
        timer.deadlineNs = following;
    } else {
        timers_.erase(next);
    }
    return due;
}

}  // namespace velunor
