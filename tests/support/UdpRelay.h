#pragma once
// A man in the middle for NTP on loopback: it takes each request on its own address and port,
// forwards it to the server, and sends back what its tamper function makes of the server's reply
// (the reply itself, a changed one, an old one, or an answer of its own). No reply is sent when
// the function returns nothing.
#include "support/ServingThread.h"

#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velunor::test {

class UdpRelay {
public:
    using Datagram = std::vector<uint8_t>;
    // index counts the requests from 0; reply is empty when the server did not answer in time.
    using Tamper = std::function<Datagram(int index, const Datagram& request, const Datagram& reply)>;

    UdpRelay(const std::string& address, uint16_t port, const std::string& serverAddress, uint16_t serverPort,
             Tamper tamper);
    ~UdpRelay();
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    bool isServing() const { return fd_ >= 0; }

private:
    void relayOne();
    Datagram forward(const Datagram& request) const;

    int fd_ = -1;
    sockaddr_in server_{};
    Tamper tamper_;
    int requests_ = 0;
    std::unique_ptr<ServingThread> thread_;  // last: it goes first
};

}  // namespace velunor::test
