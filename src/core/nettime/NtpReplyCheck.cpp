#include "core/nettime/NtpReplyCheck.h"

#include <algorithm>

namespace velunor {
namespace {

constexpr uint8_t kLeapNotSynchronised = 3;
constexpr uint8_t kKissOfDeathStratum = 0;
constexpr uint8_t kHighestStratum = 15;

bool isZero(const uint8_t* field) { return std::all_of(field, field + 8, [](uint8_t b) { return b == 0; }); }

}  // namespace

NtpReplyFault checkNtpReply(const uint8_t* reply, size_t length, const uint8_t* sentTransmit)
{
    if (length < kNtpPacketSize)
        return NtpReplyFault::TooShort;
    const uint8_t first = reply[0];
    if (ntpMode(first) != kNtpModeServer)
        return NtpReplyFault::NotServerMode;
    if (ntpVersion(first) < 1 || ntpVersion(first) > 4)
        return NtpReplyFault::BadVersion;
    if (ntpLeapIndicator(first) == kLeapNotSynchronised)
        return NtpReplyFault::NotSynchronised;
    const uint8_t stratum = reply[1];
    if (stratum == kKissOfDeathStratum)
        return NtpReplyFault::KissOfDeath;
    if (stratum > kHighestStratum)
        return NtpReplyFault::BadStratum;
    // A reply that does not echo our transmit time answers some other request, or is forged.
    if (!std::equal(sentTransmit, sentTransmit + 8, reply + kNtpOriginateOffset))
        return NtpReplyFault::OriginateMismatch;
    if (isZero(reply + kNtpTransmitOffset))
        return NtpReplyFault::ZeroTransmit;
    return NtpReplyFault::None;
}

const char* ntpReplyFaultName(NtpReplyFault fault)
{
    switch (fault) {
    case NtpReplyFault::None: return "none";
    case NtpReplyFault::TooShort: return "too short";
    case NtpReplyFault::NotServerMode: return "not server mode";
    case NtpReplyFault::BadVersion: return "bad version";
    case NtpReplyFault::NotSynchronised: return "server not synchronised";
    case NtpReplyFault::KissOfDeath: return "kiss-o'-death";
    case NtpReplyFault::BadStratum: return "bad stratum";
    case NtpReplyFault::OriginateMismatch: return "originate mismatch";
    case NtpReplyFault::ZeroTransmit: return "zero transmit time";
    }
    return "unknown";
}

}  // namespace velunor
