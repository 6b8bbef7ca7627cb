#pragma once
// One SNTP exchange with one server (client mode, version 3): the four timestamps and the offset
// of the PC clock. Blocks for a few seconds at most, so it runs on a worker thread.
#include "nettime/HostLookup.h"
#include "nettime/NtpStamp.h"
#include "platform/Clock.h"

#include <cstdint>
#include <string>

namespace velunor {

constexpr uint16_t kNtpPort = 123;

struct tNtpReply {
    tNtpStamp tsOriginate = 0;    // T1: our UTC when the request was sent
    tNtpStamp tsReceive = 0;      // T2: the server's receive time
    tNtpStamp tsTransmit = 0;     // T3: the server's transmit time
    tNtpStamp tsDestination = 0;  // T4: our UTC when the reply became readable
    double dOffset = 0;           // seconds the server is ahead of the PC clock
};

class CSNTPClient {
public:
    explicit CSNTPClient(const IClock& clock = DefaultClock(), HostResolver resolver = ResolveHostIPv4);
    virtual ~CSNTPClient() = default;

    // host: a dotted IPv4 address or a host name. On false nothing in reply is to be used and
    // GetLastError() tells why. The reply's offset is not judged for plausibility here.
    bool QueryServer(const std::string& host, tNtpReply& reply, uint16_t port);

    // Why the calling thread's last failed query failed (each thread keeps its own):
    //   ETIMEDOUT     no reply within nTimeoutMs
    //   ECONNREFUSED  nothing listens on the server's port (the ICMP answer comes back at once)
    //   EBADMSG       a reply came but was refused (see CheckNtpReply)
    //   EAI_AGAIN     the host lookup did not finish within nTimeoutMs
    //   other EAI_*   the host lookup found no address (getaddrinfo's codes, all negative)
    //   other errno   creating, connecting, sending or receiving failed
    static int GetLastError();

    // Bounds the host lookup and the wait for the reply, each on its own.
    uint32_t nTimeoutMs = 5000;

private:
    bool Fail(int code);

    const IClock& clock_;
    HostResolver resolver_;
};

}  // namespace velunor
