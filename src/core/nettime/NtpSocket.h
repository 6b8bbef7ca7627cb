#pragma once
// The query's own UDP socket, of the server's address family, closed when it goes. Connected to the server, so that the
// kernel drops datagrams from any other address or port, and an ICMP "port unreachable" comes
// back as ECONNREFUSED. Failures leave their reason in errno.
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace velunor {

// How long a datagram just received with this message had been waiting in the kernel, from its
// SO_TIMESTAMPNS receive stamp; 0 when the message carries none.
int64_t kernelWaitNs(msghdr& message);

class NtpSocket {
public:
    NtpSocket() = default;
    ~NtpSocket();
    NtpSocket(const NtpSocket&) = delete;
    NtpSocket& operator=(const NtpSocket&) = delete;

    // family: AF_INET or AF_INET6.
    bool open(int family);
    bool connect(const sockaddr& server, socklen_t length);
    bool send(const uint8_t* data, size_t length);

    enum class WaitResult { Readable, TimedOut, Failed };
    // Readable also when an error (connection refused) is waiting to be received. A readable
    // cancelFd (see Cancellation) ends the wait as TimedOut.
    WaitResult waitReadable(unsigned timeoutMs, int cancelFd = -1);
    // The datagram's length, or -1 with errno (EAGAIN when none is waiting: it never blocks). waitedNs: how long the datagram had been waiting
    // in the kernel (from its receive time stamp) when it was read; 0 when unknown.
    ssize_t receive(uint8_t* buffer, size_t size, int64_t& waitedNs);

private:
    int fd_ = -1;
};

}  // namespace velunor
