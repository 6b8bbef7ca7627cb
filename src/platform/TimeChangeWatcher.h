#pragma once
// Calls back (on its own thread) whenever the system clock is set.
#include <functional>
#include <thread>

namespace velunor {

class TimeChangeWatcher {
public:
    explicit TimeChangeWatcher(std::function<void()> onClockSet);
    ~TimeChangeWatcher();
    TimeChangeWatcher(const TimeChangeWatcher&) = delete;
    TimeChangeWatcher& operator=(const TimeChangeWatcher&) = delete;

    // False when the system offers no such notification.
    bool Start();
    void Stop();

private:
    void Run();
    bool Arm();

    std::function<void()> onClockSet_;
    int timerFd_ = -1;
    int wakeFd_ = -1;
    std::thread thread_;
};

}  // namespace velunor
