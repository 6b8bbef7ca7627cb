/*
 * Carries one query's datagrams over a non-blocking UDP socket and measures how long a reply sat
 * in the kernel before it was read. The calls go in the order open, connect, send, waitReadable,
 * receive, all on the same descriptor. The time stamps requested in open come back as control data
 * in receive, where kernelWaitNs turns them into a waiting time.
 */
#include "core/nettime/NtpSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <chrono>

namespace velunor {

int64_t kernelWaitNs(msghdr& message)
{
    // The kernel's stamp is in CLOCK_REALTIME too, so the two can be subtracted. Arrival at 10.999
    // s and a reading at 11.001 s give 1,000,000,000 - 998,000,000 = 2,000,000 ns.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS)
            continue;
        timespec arrived;
        std::memcpy(&arrived, CMSG_DATA(c), sizeof arrived);
        const int64_t waited = (now.tv_sec - arrived.tv_sec) * int64_t{1'000'000'000} + (now.tv_nsec - arrived.tv_nsec);
        // If the clock was set back in between, the difference is negative and counts as no wait.
        return std::max<int64_t>(waited, 0);
    }
    return 0;
}

NtpSocket::~NtpSocket()
{
    if (fd_ >= 0)
        close(fd_);
}

bool NtpSocket::open(int family)
{
    fd_ = socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return false;
    const int on = 1;
    setsockopt(fd_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);  // without it, waitedNs stays 0
    return true;
}

// A UDP connect only records the peer; it sends nothing and never waits.
bool NtpSocket::connect(const sockaddr& server, socklen_t length) { return ::connect(fd_, &server, length) == 0; }

bool NtpSocket::send(const uint8_t* data, size_t length)
{
    const ssize_t sent = ::send(fd_, data, length, MSG_NOSIGNAL);
    // A short count is no error to the system and sets no errno, so a reason is supplied here.
    if (sent >= 0 && static_cast<size_t>(sent) != length)
        errno = EMSGSIZE;
    return sent >= 0 && static_cast<size_t>(sent) == length;
}

NtpSocket::WaitResult NtpSocket::waitReadable(unsigned timeoutMs, int cancelFd)
{
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so a wait restarted after a signal does not grow longer.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Rounded up, since rounding down would end the wait up to a millisecond early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd watched[2] = {{fd_, POLLIN, 0}, {cancelFd, POLLIN, 0}};
        const int ready = poll(watched, cancelFd >= 0 ? 2 : 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        // Cancellation wins even when a datagram is waiting too. Without a cancelFd the second
        // entry is not polled and its revents stays 0.
        if (ready > 0)
            return watched[1].revents ? WaitResult::TimedOut : WaitResult::Readable;
        if (ready == 0)
            return WaitResult::TimedOut;
        if (errno != EINTR)
            return WaitResult::Failed;
    }
}

ssize_t NtpSocket::receive(uint8_t* buffer, size_t size, int64_t& waitedNs)
{
    waitedNs = 0;
    iovec data{buffer, size};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t received;
    do {
        // Poll can report a datagram that the kernel then drops, for example for a bad checksum;
        // the read must not block then.
        received = recvmsg(fd_, &message, MSG_DONTWAIT);
    } while (received < 0 && errno == EINTR);
    if (received >= 0)
        waitedNs = kernelWaitNs(message);
    return received;
}

}  // namespace velunor
