#pragma once
// A manual-reset event: stays signalled from Set until Reset.
#include <condition_variable>
#include <mutex>

namespace velunor {

class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet = false) : set_(initiallySet) {}
    void Set();
    void Reset();
    bool IsSet() const;
    // True when the event is (or becomes) set within timeoutMs; a negative time-out waits forever.
    bool Wait(int timeoutMs);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_;
};

}  // namespace velunor
