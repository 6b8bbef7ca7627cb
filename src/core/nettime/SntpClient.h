#pragma once
// One SNTP exchange with one server (client mode, version 3): the four timestamps and the offset
// of the PC clock. Blocks for a few seconds at most, so it runs on a worker thread.
#include "core/nettime/NetAddress.h"
#include "core/nettime/NtsFailure.h"
#include "core/nettime/NtpReplyCheck.h"
#include "core/nettime/NtpStamp.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <cstdint>
#include <string>

namespace velunor {

constexpr uint16_t kNtpPort = 123;

struct NtpReply {
    NtpStamp originate = 0;    // T1: our UTC when the request was sent
    NtpStamp receive = 0;      // T2: the server's receive time
    NtpStamp transmit = 0;     // T3: the server's transmit time
    NtpStamp destination = 0;  // T4: our UTC when the reply became readable
    double offset = 0;           // seconds the server is ahead of the PC clock
    double delay = 0;            // seconds on the network: (T4 - T1) - (T3 - T2), never negative
    double rootDelay = 0;        // the server's own round trip to its reference, seconds
    double rootDispersion = 0;   // the server's error bound against its reference, seconds
    // Set when the server answered with a kiss-o'-death (the query then fails); poll is the
    // server's poll exponent, the log2 of the seconds it wants between requests.
    NtpKiss kiss = NtpKiss::None;
    int poll = 0;
    // Sealed by the server's key (Network Time Security); or why an authenticated ask failed.
    bool authenticated = false;
    NtsFailure ntsFailure = NtsFailure::None;
};

// The reply's four times, offset, delay and root figures, from a reply that passed checkNtpReply;
// t1: when our request went, t4: when the reply arrived. False for a negative round trip, which
// no honest exchange has.
bool readNtpReplyTimes(const uint8_t* packet, NtpStamp t1, NtpStamp t4, NtpReply& reply);

class SntpClient {
public:
    explicit SntpClient(const IClock& clock = defaultClock());
    virtual ~SntpClient() = default;

    // On false nothing in reply is to be used but its kiss and poll, and getLastError() tells
    // why. The reply's offset is not judged for plausibility here. A cancellation ends the wait
    // for the reply at once (ECANCELED).
    bool queryServer(const NetAddress& server, NtpReply& reply, uint16_t port, const Cancellation* cancel = nullptr);

    // Why the calling thread's last failed query failed (each thread keeps its own):
    //   ETIMEDOUT     no reply within timeoutMs
    //   ECANCELED     the query was cancelled
    //   ECONNREFUSED  nothing listens on the server's port (the ICMP answer comes back at once)
    //   EBADMSG       datagrams came, but none was a usable answer (see checkNtpReply), or the
    //                 answer gave a negative round trip, or it was a kiss-o'-death
    //   other errno   creating, connecting, sending or receiving failed (ENETUNREACH: no route)
    static int getLastError();

    // Bounds the wait for the reply.
    uint32_t timeoutMs = 5000;

private:
    bool fail(int code);

    const IClock& clock_;
};

}  // namespace velunor
