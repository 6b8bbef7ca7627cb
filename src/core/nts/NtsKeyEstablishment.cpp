#include "core/nts/NtsKeyEstablishment.h"

namespace velunor {
namespace {

constexpr const char* kAlpn = "ntske/1";
constexpr const char* kExporterLabel = "EXPORTER-network-time-security";
// Answers are a handful of records; a server that sends more than this is not one to believe.
constexpr size_t kMaxResponseSize = 65536;

// RFC 8915 section 5.1: the exporter context is the protocol id, the AEAD id, and 0 for the key
// of client-to-server messages or 1 for server-to-client.
bool exportKeys(const TlsChannel& channel, NtsKeys& keys)
{
    uint8_t context[] = {0, kNtsProtocolNtpV4, 0, kNtsAeadAesSivCmac256, 0};
    if (!channel.exportKey(kExporterLabel, context, keys.clientToServer))
        return false;
    context[4] = 1;
    return channel.exportKey(kExporterLabel, context, keys.serverToClient);
}

}  // namespace

NtsKeyEstablishment establishNtsKeys(const std::string& name, const sockaddr_storage& address, const TlsTrust& trust,
                                     Deadline deadline, const Cancellation* cancel)
{
    NtsKeyEstablishment result;
    TlsChannel channel;
    result.failure = channel.open(name, address, kAlpn, trust, deadline, cancel);
    if (result.failure == NtsFailure::None)
        result.failure = channel.write(ntsKeRequest(), deadline, cancel);
    std::vector<uint8_t> received;
    NtsKeParse parse;
    while (result.failure == NtsFailure::None && parse.state == NtsKeParse::State::Incomplete) {
        bool closed = false;
        result.failure = channel.read(received, closed, deadline, cancel);
        parse = parseNtsKeResponse(received);
        if (result.failure == NtsFailure::None && parse.state == NtsKeParse::State::Incomplete &&
            (closed || received.size() > kMaxResponseSize))
            result.failure = NtsFailure::BadResponse;
    }
    if (result.failure != NtsFailure::None)
        return result;
    if (parse.state == NtsKeParse::State::Failed) {
        result.failure = parse.failure;
        return result;
    }
    if (!exportKeys(channel, result.keys)) {
        result.failure = NtsFailure::BadResponse;
        return result;
    }
    result.response = std::move(parse.response);
    return result;
}

}  // namespace velunor
