#pragma once
// A CLOCK_MONOTONIC timerfd armed for one absolute deadline at a time. Its expiry carries no timer
// slack, so a deadline is met as closely as an absolute clock_nanosleep would meet it.
#include <cstdint>
#include <optional>

namespace velunor {

class DeadlineTimerFd {
public:
    // WaitedOn: a thread sleeps in consume(). Polled: an event loop watches fd() and calls consume().
    enum class Use { WaitedOn, Polled };

    // Throws std::system_error when no timerfd can be had.
    explicit DeadlineTimerFd(Use use);
    ~DeadlineTimerFd();
    DeadlineTimerFd(const DeadlineTimerFd&) = delete;
    DeadlineTimerFd& operator=(const DeadlineTimerFd&) = delete;

    // Readable from the deadline on (a deadline already past at once); none disarms it.
    void arm(std::optional<int64_t> deadlineNs);
    // Reads the expiry: WaitedOn sleeps until it comes; Polled returns at once when there is none
    // (the timer was armed again since it became readable).
    void consume();
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

}  // namespace velunor
