#include "core/nettime/NtpReplyCheck.h"

#include <algorithm>
#include <string_view>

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
    // A reply that does not echo our transmit time answers some other request, or is forged; a
    // kiss-o'-death is obeyed only when it answers our own request.
    if (!std::equal(sentTransmit, sentTransmit + 8, reply + kNtpOriginateOffset))
        return NtpReplyFault::OriginateMismatch;
    // Before the leap check: a kiss-o'-death may carry leap indicator 3.
    const uint8_t stratum = reply[1];
    if (stratum == kKissOfDeathStratum)
        return NtpReplyFault::KissOfDeath;
    if (ntpLeapIndicator(first) == kLeapNotSynchronised)
        return NtpReplyFault::NotSynchronised;
    if (stratum > kHighestStratum)
        return NtpReplyFault::BadStratum;
    // A zero stamp would be read as 2036, in the era nearest to today.
    if (isZero(reply + kNtpReceiveOffset))
        return NtpReplyFault::ZeroReceive;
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
    case NtpReplyFault::ZeroReceive: return "zero receive time";
    case NtpReplyFault::ZeroTransmit: return "zero transmit time";
    }
    return "unknown";
}

NtpKiss ntpKissCode(const uint8_t* reply)
{
    const std::string_view code(reinterpret_cast<const char*>(reply + kNtpReferenceIdOffset), 4);
    if (code == "DENY")
        return NtpKiss::Deny;
    if (code == "RSTR")
        return NtpKiss::Restrict;
    if (code == "RATE")
        return NtpKiss::Rate;
    return NtpKiss::Other;
}

}  // namespace velunor
