/*
 * Wraps a Linux timerfd: arm sets or clears one absolute deadline, and consume reads the expiry so
 * that the descriptor stops being readable.
 */
#include "platform/DeadlineTimerFd.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace velunor {

DeadlineTimerFd::DeadlineTimerFd(Use use)
    : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | (use == Use::Polled ? TFD_NONBLOCK : 0)))
{
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "timerfd_create");
}

DeadlineTimerFd::~DeadlineTimerFd() { close(fd_); }

void DeadlineTimerFd::arm(std::optional<int64_t> deadlineNs)
{
    // Left all zero, this disarms the timer; it_interval stays zero either way, so an expiry never
    // repeats.
    itimerspec when{};
    if (deadlineNs) {
        // A zero time would disarm; 1 ns after boot is long past.
        const int64_t ns = std::max<int64_t>(*deadlineNs, 1);
        // 1,500,000,000 ns becomes 1 s and 500,000,000 ns, since tv_nsec must stay below one
        // second.
        when.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        when.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    }
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &when, nullptr);
}

void DeadlineTimerFd::consume()
{
    uint64_t expirations = 0;
    while (read(fd_, &expirations, sizeof expirations) < 0 && errno == EINTR) {
    }
}

}  // namespace velunor
