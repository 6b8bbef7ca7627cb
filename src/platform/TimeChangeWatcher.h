#pragma once
// Notice of the system clock being set. The real watcher calls back on its own thread; tests hand
// the main window a fake that calls back on demand.
#include <functional>
#include <thread>

namespace velunor {

class IClockSetNotice {
public:
    virtual ~IClockSetNotice() = default;
    // Calls onClockSet (on any thread) whenever the system clock is set; false when the system
    // offers no such notice.
    virtual bool start(std::function<void()> onClockSet) = 0;
    // No call back is running or follows once this returns.
    virtual void stop() = 0;
};

// A realtime timerfd armed with TFD_TIMER_CANCEL_ON_SET, watched by a thread of its own.
class TimeChangeWatcher final : public IClockSetNotice {
public:
    TimeChangeWatcher() = default;
    ~TimeChangeWatcher() override;
    TimeChangeWatcher(const TimeChangeWatcher&) = delete;
    TimeChangeWatcher& operator=(const TimeChangeWatcher&) = delete;

    bool start(std::function<void()> onClockSet) override;
    void stop() override;

private:
    void run();
    bool arm();

    std::function<void()> onClockSet_;
    int timerFd_ = -1;
    int wakeFd_ = -1;
    std::thread thread_;
};

// The process's own watcher.
IClockSetNotice& defaultClockSetNotice();

}  // namespace velunor
