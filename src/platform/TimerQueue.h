#pragma once
// The timers of a timer service and their deadlines on the steady clock: which is due, which
// comes next. Holds no lock and runs nothing; its service does both.
#include "platform/TimerService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace velunor {

class TimerQueue {
public:
    using TimerId = ITimerService::TimerId;
    struct Due {
        TimerId id;
        std::shared_ptr<ITimerService::Callback> callback;
    };

    // periodNs 0 makes a one-shot.
    TimerId add(int64_t deadlineNs, int64_t periodNs, ITimerService::Callback callback);
    void remove(TimerId id) { timers_.erase(id); }

    // The earliest deadline, none while no timer runs.
    std::optional<int64_t> nextDeadline() const;
    // The earliest timer whose deadline has come by nowNs, taken off the queue if it is a
    // one-shot; a periodic one moves on along its grid past nowNs (a late wake-up fires once and
    // missed periods are skipped, never bunched).
    std::optional<Due> takeDue(int64_t nowNs);

private:
    struct Timer {
        int64_t deadlineNs = 0;
        int64_t periodNs = 0;
        std::shared_ptr<ITimerService::Callback> callback;
    };
    std::map<TimerId, Timer> timers_;
    TimerId nextId_ = 1;
};

}  // namespace velunor
