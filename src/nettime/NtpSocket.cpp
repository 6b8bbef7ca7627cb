/*
 * Wraps one non-blocking UDP socket for a request and its reply. The calls go in the order Open,
 * Connect, Send, WaitReadable, Receive; the destructor closes the descriptor. Failures leave their
 * reason in errno.
 */
#include "nettime/NtpSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace velunor {

CNtpSocket::~CNtpSocket()
{
    if (fd_ >= 0)
        close(fd_);
}

bool CNtpSocket::Open()
{
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return fd_ >= 0;
}

// A UDP connect only records the peer; it sends nothing and never waits.
bool CNtpSocket::Connect(const sockaddr_in& server)
{
    return connect(fd_, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0;
}

bool CNtpSocket::Send(const uint8_t* data, size_t length)
{
    const ssize_t sent = send(fd_, data, length, MSG_NOSIGNAL);
    // A partial send sets no errno, so one is supplied for callers that read it.
    if (sent >= 0 && static_cast<size_t>(sent) != length)
        errno = EMSGSIZE;
    return sent >= 0 && static_cast<size_t>(sent) == length;
}

CNtpSocket::WaitResult CNtpSocket::WaitReadable(unsigned timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Rounded up, because 0.4 ms cut to 0 would end the wait early. Each pass measures from
        // the fixed deadline, so interrupting signals cannot prolong it.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd watched{fd_, POLLIN, 0};
        // Negative values become 0, since poll would take them as waiting for ever.
        const int ready = poll(&watched, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        // A pending socket error also counts as readable; the following Receive then reports it.
        if (ready > 0)
            return WaitResult::Readable;
        if (ready == 0)
            return WaitResult::TimedOut;
        if (errno != EINTR)
            return WaitResult::Failed;
    }
}

ssize_t CNtpSocket::Receive(uint8_t* buffer, size_t size)
{
    ssize_t received;
    do {
        received = recv(fd_, buffer, size, 0);
    } while (received < 0 && errno == EINTR);
    return received;
}

}  // namespace velunor
