#pragma once
// Timers whose callbacks run on the thread that made the service, from its Qt event loop, which
// watches a timerfd armed for the nearest deadline. No thread of its own: a timer whose work ends
// on that thread anyway (the clock's tick, which ends in a repaint) wakes one thread instead of a
// timer thread that then wakes the window thread.
#include "platform/DeadlineTimerFd.h"
#include "platform/TimerQueue.h"
#include "platform/TimerService.h"

#include <QSocketNotifier>

namespace velunor {

// Every call comes from the thread that made it; kill is then never waited on (called from a
// callback it only prevents later runs). That thread asks for a short scheduler slice.
class EventLoopTimerService final : public ITimerService {
public:
    EventLoopTimerService();

    TimerId startPeriodic(int64_t firstDeadlineNs, int64_t periodNs, Callback callback) override;
    TimerId startOneShot(int64_t deadlineNs, Callback callback) override;
    void kill(TimerId id) override;

private:
    void runDueCallbacks();
    void arm() { timerFd_.arm(queue_.nextDeadline()); }

    TimerQueue queue_;
    DeadlineTimerFd timerFd_{DeadlineTimerFd::Use::Polled};
    QSocketNotifier notifier_;
};

}  // namespace velunor
