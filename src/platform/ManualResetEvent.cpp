#include "platform/ManualResetEvent.h"

#include <chrono>

namespace velunor {

// Notified under the lock: a waiter that sees the event set may destroy it at once, so the
// setter must be done with the condition variable before the waiter can return.
void ManualResetEvent::set()
{
    std::lock_guard lock(mutex_);
    set_ = true;
    changed_.notify_all();
}

void ManualResetEvent::reset()
{
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool ManualResetEvent::isSet() const
{
    std::lock_guard lock(mutex_);
    return set_;
}

bool ManualResetEvent::wait(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    if (timeoutMs < 0) {
        changed_.wait(lock, [this] { return set_; });
        return true;
    }
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return set_; });
}

}  // namespace velunor
