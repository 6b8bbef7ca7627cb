#include "platform/TimerService.h"

#include "platform/RealTimePriority.h"
#include "platform/ThreadName.h"

#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace velunor {
namespace {

int64_t monotonicNow()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

struct Timer {
    int64_t deadlineNs = 0;
    int64_t periodNs = 0;  // 0 for a one-shot
    std::shared_ptr<ITimerService::Callback> callback;
};

}  // namespace

struct TimerService::Impl {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<TimerId, Timer> timers;
    TimerId nextId = 1;
    uint64_t generation = 0;       // bumped by every change of the timer set
    TimerId running = 0;           // the timer whose callback runs now
    std::thread::id serviceThread;
    bool stopping = false;
    std::thread thread;

    void run();
    bool waitUntil(std::unique_lock<std::mutex>& lock, int64_t deadlineNs);
};

// Sleeps to the deadline without holding the lock; a change of the timer set wakes it early.
// clock_nanosleep to an absolute deadline is far more punctual than a condition variable's
// timed wait, so the last stretch is slept that way.
bool TimerService::Impl::waitUntil(std::unique_lock<std::mutex>& lock, int64_t deadlineNs)
{
    const uint64_t seen = generation;
    constexpr int64_t kSpinWindowNs = 2'000'000;
    while (!stopping && generation == seen) {
        const int64_t now = monotonicNow();
        if (now >= deadlineNs)
            return true;
        if (deadlineNs - now > kSpinWindowNs) {
            changed.wait_for(lock, std::chrono::nanoseconds(deadlineNs - now - kSpinWindowNs));
            continue;
        }
        lock.unlock();
        timespec ts{static_cast<time_t>(deadlineNs / 1'000'000'000),
                    static_cast<long>(deadlineNs % 1'000'000'000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
        lock.lock();
        return true;
    }
    return false;
}

void TimerService::Impl::run()
{
    nameCurrentThread("timer service");
    // The wake-ups are what the watch's timing rests on.
    raiseToRealTimePriority();
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (timers.empty()) {
            changed.wait(lock);
            continue;
        }
        auto next = timers.begin();
        for (auto it = timers.begin(); it != timers.end(); ++it)
            if (it->second.deadlineNs < next->second.deadlineNs)
                next = it;
        const TimerId id = next->first;
        const int64_t deadline = next->second.deadlineNs;
        if (!waitUntil(lock, deadline))
            continue;
        auto it = timers.find(id);
        if (it == timers.end() || it->second.deadlineNs != deadline)
            continue;
        auto callback = it->second.callback;
        if (it->second.periodNs > 0) {
            const int64_t now = monotonicNow();
            const int64_t period = it->second.periodNs;
            int64_t following = deadline + period;
            if (following <= now)
                following += ((now - following) / period + 1) * period;
            it->second.deadlineNs = following;
        } else {
            timers.erase(it);
        }
        running = id;
        lock.unlock();
        (*callback)();
        lock.lock();
        running = 0;
        changed.notify_all();
    }
}

TimerService::TimerService() : impl_(new Impl)
{
    impl_->thread = std::thread([this] { impl_->run(); });
    impl_->serviceThread = impl_->thread.get_id();
}

TimerService::~TimerService()
{
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->thread.join();
    delete impl_;
}

ITimerService::TimerId TimerService::startPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback)
{
    if (periodNs <= 0 || !callback)
        return 0;
    std::lock_guard lock(impl_->mutex);
    const TimerId id = impl_->nextId++;
    impl_->timers[id] = Timer{firstDeadlineNs, periodNs, std::make_shared<Callback>(std::move(callback))};
    ++impl_->generation;
    impl_->changed.notify_all();
    return id;
}

ITimerService::TimerId TimerService::startOneShot(int64_t deadlineNs, Callback callback)
{
    if (!callback)
        return 0;
    std::lock_guard lock(impl_->mutex);
    const TimerId id = impl_->nextId++;
    impl_->timers[id] = Timer{deadlineNs, 0, std::make_shared<Callback>(std::move(callback))};
    ++impl_->generation;
    impl_->changed.notify_all();
    return id;
}

void TimerService::kill(TimerId id)
{
    std::unique_lock lock(impl_->mutex);
    impl_->timers.erase(id);
    ++impl_->generation;
    impl_->changed.notify_all();
    if (std::this_thread::get_id() == impl_->serviceThread)
        return;
    impl_->changed.wait(lock, [&] { return impl_->running != id; });
}

ITimerService& defaultTimerService()
{
    static TimerService service;
    return service;
}

}  // namespace velunor
