#include "platform/TimerService.h"

#include "platform/Clock.h"
#include "platform/DeadlineTimerFd.h"
#include "platform/RealTimePriority.h"
#include "platform/ThreadName.h"
#include "platform/TimerQueue.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace velunor {

// The thread sleeps in a read of a timerfd that is armed for the earliest deadline, and is not
// armed at all while no timer runs: it wakes only when a callback is due (or to end).
struct TimerService::Impl {
    std::mutex mutex;
    std::condition_variable callbackEnded;
    TimerQueue queue;
    TimerId running = 0;  // the timer whose callback runs now
    std::thread::id serviceThread;
    bool stopping = false;
    DeadlineTimerFd timerFd{DeadlineTimerFd::Use::WaitedOn};
    std::thread thread;

    void run();
    void runDueCallbacks(std::unique_lock<std::mutex>& lock);
    // Under the lock; a stopping service is woken at once.
    void arm() { timerFd.arm(stopping ? std::optional<int64_t>(0) : queue.nextDeadline()); }
    TimerId add(int64_t deadlineNs, int64_t periodNs, Callback callback);
};

// Runs every callback whose deadline has come, earliest first, the lock released around each.
void TimerService::Impl::runDueCallbacks(std::unique_lock<std::mutex>& lock)
{
    while (!stopping) {
        const std::optional<TimerQueue::Due> due = queue.takeDue(defaultClock().monotonicNs());
        if (!due)
            return;
        running = due->id;
        lock.unlock();
        (*due->callback)();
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
        timerFd.consume();
        lock.lock();
        runDueCallbacks(lock);
        arm();
    }
}

ITimerService::TimerId TimerService::Impl::add(int64_t deadlineNs, int64_t periodNs, Callback callback)
{
    std::lock_guard lock(mutex);
    const TimerId id = queue.add(deadlineNs, periodNs, std::move(callback));
    arm();
    return id;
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
        impl_->arm();
    }
    impl_->thread.join();
    delete impl_;
}

ITimerService::TimerId TimerService::startPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback)
{
    if (periodNs <= 0 || !callback)
        return 0;
    return impl_->add(firstDeadlineNs, periodNs, std::move(callback));
}

ITimerService::TimerId TimerService::startOneShot(int64_t deadlineNs, Callback callback)
{
    if (!callback)
        return 0;
    return impl_->add(deadlineNs, 0, std::move(callback));
}

void TimerService::kill(TimerId id)
{
    std::unique_lock lock(impl_->mutex);
    impl_->queue.remove(id);
    // From another thread the service may sleep toward this timer's deadline; from its own it
    // arms again once the callback returns.
    if (std::this_thread::get_id() == impl_->serviceThread)
        return;
    impl_->arm();
    impl_->callbackEnded.wait(lock, [&] { return impl_->running != id; });
}

ITimerService& defaultTimerService()
{
    static TimerService service;
    return service;
}

}  // namespace velunor
