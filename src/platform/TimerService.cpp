#include "platform/TimerService.h"

#include "platform/RealTimePriority.h"
#include "platform/ThreadName.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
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

// The thread sleeps in a read of a timerfd that is armed for the earliest deadline, and is not
// armed at all while no timer runs: it wakes only when a callback is due (or to end).
struct TimerService::Impl {
    std::mutex mutex;
    std::condition_variable callbackEnded;
    std::map<TimerId, Timer> timers;
    TimerId nextId = 1;
    TimerId running = 0;           // the timer whose callback runs now
    std::thread::id serviceThread;
    bool stopping = false;
    int timerFd = -1;
    std::thread thread;

    void run();
    void runDueCallbacks(std::unique_lock<std::mutex>& lock);
    void armForEarliestDeadline();
    void armAt(int64_t deadlineNs);
    TimerId add(Timer timer);
};

// A deadline already past fires at once.
void TimerService::Impl::armAt(int64_t deadlineNs)
{
    // A zero time would disarm; 1 ns after boot is long past.
    deadlineNs = std::max<int64_t>(deadlineNs, 1);
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(deadlineNs / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(deadlineNs % 1'000'000'000);
    timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &when, nullptr);
}

// Under the lock.
void TimerService::Impl::armForEarliestDeadline()
{
    if (stopping) {
        armAt(0);
        return;
    }
    if (timers.empty()) {
        const itimerspec disarmed{};
        timerfd_settime(timerFd, 0, &disarmed, nullptr);
        return;
    }
    int64_t earliest = timers.begin()->second.deadlineNs;
    for (const auto& [id, timer] : timers)
        earliest = std::min(earliest, timer.deadlineNs);
    armAt(earliest);
}

// Runs every callback whose deadline has come, earliest first, the lock released around each.
void TimerService::Impl::runDueCallbacks(std::unique_lock<std::mutex>& lock)
{
    while (!stopping && !timers.empty()) {
        auto next = timers.begin();
        for (auto it = timers.begin(); it != timers.end(); ++it)
            if (it->second.deadlineNs < next->second.deadlineNs)
                next = it;
        const int64_t now = monotonicNow();
        const int64_t deadline = next->second.deadlineNs;
        if (deadline > now)
            return;
        const TimerId id = next->first;
        auto callback = next->second.callback;
        if (const int64_t period = next->second.periodNs; period > 0) {
            int64_t following = deadline + period;
            if (following <= now)
                following += ((now - following) / period + 1) * period;
            next->second.deadlineNs = following;
        } else {
            timers.erase(next);
        }
        running = id;
        lock.unlock();
        (*callback)();
        lock.lock();
        running = 0;
        callbackEnded.notify_all();
    }
}

void TimerService::Impl::run()
{
    nameCurrentThread("timer service");
    // The wake-ups are what the watch's timing rests on.
    raiseToRealTimePriority();
    std::unique_lock lock(mutex);
    while (!stopping) {
        lock.unlock();
        uint64_t expirations = 0;
        // A timerfd's expiry carries no timer slack, so the deadline is met as closely as an
        // absolute clock_nanosleep would meet it.
        while (read(timerFd, &expirations, sizeof expirations) < 0 && errno == EINTR) {
        }
        lock.lock();
        runDueCallbacks(lock);
        armForEarliestDeadline();
    }
}

ITimerService::TimerId TimerService::Impl::add(Timer timer)
{
    std::lock_guard lock(mutex);
    const TimerId id = nextId++;
    timers[id] = std::move(timer);
    armForEarliestDeadline();
    return id;
}

TimerService::TimerService() : impl_(new Impl)
{
    impl_->timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    if (impl_->timerFd < 0) {
        const int error = errno;
        delete impl_;
        throw std::system_error(error, std::generic_category(), "timerfd_create");
    }
    impl_->thread = std::thread([this] { impl_->run(); });
    impl_->serviceThread = impl_->thread.get_id();
}

TimerService::~TimerService()
{
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->armForEarliestDeadline();
    }
    impl_->thread.join();
    close(impl_->timerFd);
    delete impl_;
}

ITimerService::TimerId TimerService::startPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback)
{
    if (periodNs <= 0 || !callback)
        return 0;
    return impl_->add(Timer{firstDeadlineNs, periodNs, std::make_shared<Callback>(std::move(callback))});
}

ITimerService::TimerId TimerService::startOneShot(int64_t deadlineNs, Callback callback)
{
    if (!callback)
        return 0;
    return impl_->add(Timer{deadlineNs, 0, std::make_shared<Callback>(std::move(callback))});
}

void TimerService::kill(TimerId id)
{
    std::unique_lock lock(impl_->mutex);
    impl_->timers.erase(id);
    // From another thread the service may sleep toward this timer's deadline; from its own it
    // arms again once the callback returns.
    if (std::this_thread::get_id() == impl_->serviceThread)
        return;
    impl_->armForEarliestDeadline();
    impl_->callbackEnded.wait(lock, [&] { return impl_->running != id; });
}

ITimerService& defaultTimerService()
{
    static TimerService service;
    return service;
}

}  // namespace velunor
