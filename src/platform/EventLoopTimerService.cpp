/*
 * Runs timer callbacks from the Qt event loop. Starting or killing a timer changes the queue and
 * arms the timerfd for the nearest deadline. When that deadline passes, the notifier calls
 * runDueCallbacks, which runs what is due and arms again.
 */
#include "platform/EventLoopTimerService.h"

#include "platform/Clock.h"
#include "platform/SchedulerSlice.h"

namespace velunor {

EventLoopTimerService::EventLoopTimerService() : notifier_(timerFd_.fd(), QSocketNotifier::Read)
{
    // The thread is woken for its deadlines: it should run then, not after a busy core's slice.
    askForShortSchedulerSlice();
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { runDueCallbacks(); });
}

void EventLoopTimerService::runDueCallbacks()
{
    timerFd_.consume();
    // The clock is read anew on each pass, so a timer that falls due while a callback runs is
    // served before the loop ends.
    while (const std::optional<TimerQueue::Due> due = queue_.takeDue(defaultClock().monotonicNs()))
        (*due->callback)();
    arm();
}

ITimerService::TimerId EventLoopTimerService::startPeriodic(int64_t firstDeadlineNs, int64_t periodNs,
                                                            Callback callback)
{
    if (periodNs <= 0 || !callback)
        return 0;
    const TimerId id = queue_.add(firstDeadlineNs, periodNs, std::move(callback));
    arm();
    return id;
}

ITimerService::TimerId EventLoopTimerService::startOneShot(int64_t deadlineNs, Callback callback)
{
    if (!callback)
        return 0;
    const TimerId id = queue_.add(deadlineNs, 0, std::move(callback));
    arm();
    return id;
}

void EventLoopTimerService::kill(TimerId id)
{
    queue_.remove(id);
    arm();
}

}  // namespace velunor
