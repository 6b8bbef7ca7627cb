/*
 * Binds a UDP socket and never reads it, so requests end in the kernel's queue without a reply or
 * a port-unreachable error.
 */
#include "support/SilentUdpPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velunor::test {

SilentUdpPort::SilentUdpPort(const char* host, uint16_t port) : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // getsockname replaces a requested port 0 with the one chosen; if any step fails, port_ stays
    // 0.
    if (fd_ >= 0 && inet_pton(AF_INET, host, &address.sin_addr) == 1 &&
        bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port_ = ntohs(address.sin_port);
}

SilentUdpPort::~SilentUdpPort()
{
    if (fd_ >= 0)
        close(fd_);
}

}  // namespace velunor::test
