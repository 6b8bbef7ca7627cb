#include "core/nts/NtsPacket.h"

#include "core/nettime/NtpPacket.h"
#include "core/nettime/NtpReplyCheck.h"
#include "core/nts/BigEndian16.h"

#include <gnutls/crypto.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace velunor {
namespace {

constexpr size_t kFieldHeaderSize = 4;
constexpr size_t kNonceSize = 16;

size_t paddedTo4(size_t length) { return (length + 3) & ~size_t{3}; }

void appendPadded(std::vector<uint8_t>& out, std::span<const uint8_t> data)
{
    out.insert(out.end(), data.begin(), data.end());
    out.resize(out.size() + paddedTo4(data.size()) - data.size(), 0);
}

// RFC 7822: a field's length counts its header and is a multiple of 4.
void appendField(std::vector<uint8_t>& out, NtsFieldType type, std::span<const uint8_t> body)
{
    appendBigEndian16(out, static_cast<uint16_t>(type));
    appendBigEndian16(out, kFieldHeaderSize + paddedTo4(body.size()));
    appendPadded(out, body);
}

struct Field {
    uint16_t type = 0;
    size_t offset = 0;  // of its header in the packet
    std::span<const uint8_t> body;
};

// The fields from `from` on, up to and with the first Authenticator (what follows it is not
// covered by it and is ignored, RFC 8915 section 5.6); nothing when they do not tile the packet.
std::optional<std::vector<Field>> readFields(std::span<const uint8_t> packet, size_t from)
{
    std::vector<Field> fields;
    size_t at = from;
    while (packet.size() - at >= kFieldHeaderSize) {
        const uint16_t type = readBigEndian16(&packet[at]);
        const size_t length = readBigEndian16(&packet[at + 2]);
        if (length < kFieldHeaderSize || length % 4 != 0 || length > packet.size() - at)
            return std::nullopt;
        fields.push_back({type, at, packet.subspan(at + kFieldHeaderSize, length - kFieldHeaderSize)});
        at += length;
        if (type == static_cast<uint16_t>(NtsFieldType::Authenticator))
            return fields;
    }
    return at == packet.size() ? std::optional(fields) : std::nullopt;
}

const Field* findField(const std::vector<Field>& fields, NtsFieldType type)
{
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [type](const Field& field) { return field.type == static_cast<uint16_t>(type); });
    return found == fields.end() ? nullptr : &*found;
}

// The Authenticator's body: nonce length, ciphertext length, then each padded to 4.
std::optional<std::vector<uint8_t>> openAuthenticator(std::span<const uint8_t> packet, const Field& authenticator,
                                                      const AesSivCmac& key)
{
    const auto body = authenticator.body;
    if (body.size() < 4)
        return std::nullopt;
    const size_t nonceLength = readBigEndian16(&body[0]);
    const size_t cipherLength = readBigEndian16(&body[2]);
    if (paddedTo4(nonceLength) + paddedTo4(cipherLength) > body.size() - 4)
        return std::nullopt;
    const auto nonce = body.subspan(4, nonceLength);
    const auto ciphertext = body.subspan(4 + paddedTo4(nonceLength), cipherLength);
    return key.open(nonce, packet.first(authenticator.offset), ciphertext);
}

bool isNak(std::span<const uint8_t> reply, const uint8_t* sentTransmit)
{
    return checkNtpReply(reply.data(), reply.size(), sentTransmit) == NtpReplyFault::KissOfDeath &&
           std::string_view(reinterpret_cast<const char*>(&reply[kNtpReferenceIdOffset]), 4) == "NTSN";
}

}  // namespace

std::vector<uint8_t> buildNtsRequest(std::span<const uint8_t> header, const NtsUniqueId& uniqueId,
                                     const NtsCookie& cookie, size_t placeholders, const AesSivCmac& clientToServer)
{
    std::vector<uint8_t> packet(header.begin(), header.end());
    appendField(packet, NtsFieldType::UniqueIdentifier, uniqueId);
    appendField(packet, NtsFieldType::Cookie, cookie);
    // Section 5.5: a placeholder is as long as the cookie, so the reply is no larger than the
    // request and the server cannot be used to amplify traffic.
    const std::vector<uint8_t> blank(cookie.size(), 0);
    for (size_t i = 0; i < placeholders; ++i)
        appendField(packet, NtsFieldType::CookiePlaceholder, blank);

    std::array<uint8_t, kNonceSize> nonce{};
    if (gnutls_rnd(GNUTLS_RND_NONCE, nonce.data(), nonce.size()) != 0)
        return {};
    // The client has nothing to encrypt: the authenticator seals the packet before it.
    const auto sealed = clientToServer.seal(nonce, packet, {});
    if (!sealed)
        return {};
    std::vector<uint8_t> body;
    appendBigEndian16(body, nonce.size());
    appendBigEndian16(body, sealed->size());
    appendPadded(body, nonce);
    appendPadded(body, *sealed);
    appendField(packet, NtsFieldType::Authenticator, body);
    return packet;
}

NtsReplyCheck checkNtsReply(std::span<const uint8_t> reply, const NtsUniqueId& uniqueId, const uint8_t* sentTransmit,
                            const AesSivCmac& serverToClient)
{
    NtsReplyCheck check;
    if (reply.size() < kNtpPacketSize)
        return check;
    const auto fields = readFields(reply, kNtpPacketSize);
    const Field* id = fields ? findField(*fields, NtsFieldType::UniqueIdentifier) : nullptr;
    if (!id || !std::equal(id->body.begin(), id->body.end(), uniqueId.begin(), uniqueId.end()))
        return check;
    // Section 5.7: a server that cannot read our cookie says so unauthenticated, as it has no
    // key; the identifier and our transmit time show it answers this request.
    if (isNak(reply, sentTransmit)) {
        check.verdict = NtsReplyCheck::Verdict::Nak;
        return check;
    }
    const Field* authenticator = findField(*fields, NtsFieldType::Authenticator);
    const auto plain = authenticator ? openAuthenticator(reply, *authenticator, serverToClient) : std::nullopt;
    const auto sealedFields = plain ? readFields(*plain, 0) : std::nullopt;
    if (!sealedFields)
        return check;
    check.verdict = NtsReplyCheck::Verdict::Authentic;
    for (const Field& field : *sealedFields)
        if (field.type == static_cast<uint16_t>(NtsFieldType::Cookie) && !field.body.empty())
            check.cookies.emplace_back(field.body.begin(), field.body.end());
    return check;
}

}  // namespace velunor
