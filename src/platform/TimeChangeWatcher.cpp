/*
 * Waits in poll on two descriptors: a timer that the kernel cancels when the clock is set, and an
 * eventfd that stop() writes to end the thread. start() opens both before the thread begins, and
 * stop() closes them only after the join, so run() never polls a closed one.
 */
#include "platform/TimeChangeWatcher.h"

#include "platform/ThreadName.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace velunor {

TimeChangeWatcher::~TimeChangeWatcher() { stop(); }

IClockSetNotice& defaultClockSetNotice()
{
    static TimeChangeWatcher watcher;
    return watcher;
}

// A realtime timer far in the future that the kernel cancels when the clock is set.
bool TimeChangeWatcher::arm()
{
    itimerspec farFuture{};
    farFuture.it_value.tv_sec = INT32_MAX;
    return timerfd_settime(timerFd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &farFuture, nullptr) == 0;
}

bool TimeChangeWatcher::start(std::function<void()> onClockSet)
{
    // While the thread is joinable, a second start keeps the first callback and drops the new one.
    if (thread_.joinable())
        return true;
    onClockSet_ = std::move(onClockSet);
    timerFd_ = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (timerFd_ < 0 || wakeFd_ < 0 || !arm()) {
        stop();
        return false;
    }
    thread_ = std::thread([this] { run(); });
    return true;
}

void TimeChangeWatcher::stop()
{
    // Also reached from a failed start(), where no thread exists and only the opened descriptors
    // need closing. Not for use inside onClockSet, where the thread would join itself.
    if (thread_.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wakeFd_, &one, sizeof one);
        thread_.join();
    }
    if (timerFd_ >= 0)
        close(timerFd_);
    if (wakeFd_ >= 0)
        close(wakeFd_);
    timerFd_ = wakeFd_ = -1;
}

void TimeChangeWatcher::run()
{
    nameCurrentThread("clock-set watch");
    for (;;) {
        pollfd fds[2] = {{timerFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Looked at before the timer, so a stop wins over a clock change that is pending at the
        // same time.
        if (fds[1].revents)
            return;
        uint64_t expirations = 0;
        if (read(timerFd_, &expirations, sizeof expirations) < 0 && errno == ECANCELED) {
            arm();
            onClockSet_();
        }
    }
}

}  // namespace velunor
