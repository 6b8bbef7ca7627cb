#pragma once
// A UDP port on a loopback address that takes every request and never answers: a query to it
// waits for its whole time-out, as with a server that is down without telling.
#include <cstdint>

namespace velunor::test {

class SilentUdpPort {
public:
    // Port 0: any free port.
    explicit SilentUdpPort(const char* address = "127.0.0.1", uint16_t port = 0);
    ~SilentUdpPort();
    SilentUdpPort(const SilentUdpPort&) = delete;
    SilentUdpPort& operator=(const SilentUdpPort&) = delete;

    // 0 when the port could not be bound.
    uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

}  // namespace velunor::test
