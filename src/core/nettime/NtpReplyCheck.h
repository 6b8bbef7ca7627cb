#pragma once
// Whether an SNTP reply may be used at all, checked rule by rule as RFC 4330 section 5 asks of
// a client. The first rule a reply breaks is what refuses it.
#include "core/nettime/NtpPacket.h"

#include <cstddef>
#include <cstdint>

namespace velunor {

enum class NtpReplyFault {
    None,
    TooShort,           // fewer than 48 bytes
    NotServerMode,      // mode other than 4
    BadVersion,         // version outside 1..4
    OriginateMismatch,  // not the answer to the request we sent
    KissOfDeath,        // stratum 0: the server tells us to go away or back off (see ntpKissCode)
    NotSynchronised,    // leap indicator 3: the server's clock is not set
    BadStratum,         // stratum above 15
    ZeroReceive,        // no receive time
    ZeroTransmit,       // no transmit time
};

// The kiss-o'-death codes a client must act on (RFC 4330 section 8); Other for the rest.
enum class NtpKiss { None, Deny, Restrict, Rate, Other };

// sentTransmit: bytes 40..47 of our request, which the server must echo in bytes 24..31.
NtpReplyFault checkNtpReply(const uint8_t* reply, size_t length, const uint8_t* sentTransmit);

const char* ntpReplyFaultName(NtpReplyFault fault);

// The code in the reference identifier of a reply refused as KissOfDeath.
NtpKiss ntpKissCode(const uint8_t* reply);

}  // namespace velunor
