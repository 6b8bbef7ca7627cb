#pragma once
// A manual-reset event: stays signalled from set until reset.
#include <condition_variable>
#include <mutex>

namespace velunor {

class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet = false) : set_(initiallySet) {}
    void set();
    void reset();
    bool isSet() const;
    // True when the event is (or becomes) set within timeoutMs; a negative time-out waits forever.
    bool wait(int timeoutMs);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool set_;
};

}  // namespace velunor
