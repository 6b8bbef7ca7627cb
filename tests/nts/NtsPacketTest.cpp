// The NTS fields of one exchange, checked one fault at a time: a request the server can verify,
// and which replies count (authentic, or an NTS NAK that answers this very request).
#include "core/nts/NtsPacket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>

namespace velunor {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends one extension field: type and length as big-endian 16-bit numbers, then the body. The
// length counts its own four bytes of header, so a 32-byte identifier gives 36 and a 100-byte
// cookie 104. Nothing is padded here, so a body of another size would produce a misaligned field.
void addField(Bytes& packet, uint16_t type, const Bytes& body)
{
    const size_t length = 4 + body.size();  // the bodies here are multiples of 4 already
    for (const size_t word : {size_t{type}, length}) {
        packet.push_back(static_cast<uint8_t>(word >> 8));
        packet.push_back(static_cast<uint8_t>(word));
    }
    packet.insert(packet.end(), body.begin(), body.end());
}

// One request and what is needed to answer it. reply() plays the server and check() the client,
// and both use the same header, identifier and keys, so a case fails only through what it changes
// on purpose.
struct Exchange {
    NtsKeys keys;
    NtsUniqueId uniqueId{};
    Bytes header = Bytes(48, 0);

    Exchange()
    {
        // The two directions get different keys, so that using one in place of the other is
        // noticed.
        keys.clientToServer.fill(0x11);
        keys.serverToClient.fill(0x22);
        std::iota(uniqueId.begin(), uniqueId.end(), 1);
        // Version 4 in bits 3 to 5 and mode 3, client, in the low bits: 0x23. The reply has mode
        // 4, server: 0x24.
        header[0] = 4 << 3 | 3;
        std::fill(header.begin() + 40, header.end(), 0x5A);  // our transmit time
    }

    // A server's answer: the identifier in the clear, and the cookie sealed with `sealKey`.
    Bytes reply(const NtsUniqueId& id, const std::array<uint8_t, kNtsKeySize>& sealKey, uint8_t stratum = 2,
                const char* reference = "LOCL") const
    {
        Bytes packet(48, 0);
        packet[0] = 4 << 3 | 4;
        packet[1] = stratum;
        std::memcpy(&packet[12], reference, 4);
        // The server echoes the client's transmit time, bytes 40 to 47 of the request, as the
        // origin time in bytes 24 to 31. check() compares against those same request bytes.
        std::copy(header.begin() + 40, header.end(), packet.begin() + 24);
        std::fill(packet.begin() + 32, packet.end(), 0x33);
        addField(packet, 0x0104, Bytes(id.begin(), id.end()));
        Bytes sealedFields;
        addField(sealedFields, 0x0204, Bytes(100, 0xC0));
        const Bytes nonce(16, 0x44);
        // The packet so far, header and identifier, is the associated data: authenticated but
        // readable. The new cookie is encrypted. Sealing must therefore come after the identifier
        // is added and before the authenticator is, and a later change to any earlier byte breaks
        // the seal.
        const Bytes sealed = *AesSivCmac(sealKey).seal(nonce, packet, sealedFields);
        // The body opens with the lengths of nonce and sealed text. A 104-byte cookie field plus
        // the 16-byte SIV tag makes 120, so the body is 4 + 16 + 120 = 140 bytes and needs no
        // padding.
        Bytes authenticator = {0, 16, static_cast<uint8_t>(sealed.size() >> 8), static_cast<uint8_t>(sealed.size())};
        authenticator.insert(authenticator.end(), nonce.begin(), nonce.end());
        authenticator.insert(authenticator.end(), sealed.begin(), sealed.end());
        addField(packet, 0x0404, authenticator);
        return packet;
    }

    NtsReplyCheck check(const Bytes& reply) const
    {
        return checkNtsReply(reply, uniqueId, &header[40], AesSivCmac(keys.serverToClient));
    }
};

TEST(NtsRequest, CarriesIdentifierCookiePlaceholdersAndAnAuthenticatorTheServerCanOpen)
{
    const Exchange exchange;
    const NtsCookie cookie(100, 0xC0);
    const Bytes request =
        buildNtsRequest(exchange.header, exchange.uniqueId, cookie, 3, AesSivCmac(exchange.keys.clientToServer));
    // The header, the identifier (4 + 32), the cookie and three placeholders of its size (4 + 100
    // each), and the authenticator: 540 bytes.
    ASSERT_EQ(request.size(), 48 + 36 + 4 * 104 + 40u);
    EXPECT_TRUE(std::equal(exchange.header.begin(), exchange.header.end(), request.begin()));
    std::vector<uint16_t> types;
    // Steps from field to field by the lengths in the packet itself, so a wrong length shows up as
    // a wrong list of types.
    for (size_t at = 48; at < request.size(); at += size_t{request[at + 2]} << 8 | request[at + 3])
        types.push_back(static_cast<uint16_t>(request[at] << 8 | request[at + 1]));
    EXPECT_EQ(types, (std::vector<uint16_t>{0x0104, 0x0204, 0x0304, 0x0304, 0x0304, 0x0404}));
    EXPECT_TRUE(std::equal(exchange.uniqueId.begin(), exchange.uniqueId.end(), request.begin() + 52));
    EXPECT_TRUE(std::equal(cookie.begin(), cookie.end(), request.begin() + 88));

    // The authenticator seals everything before it under the client-to-server key.
    const size_t authenticator = request.size() - 40;
    // The nonce follows four bytes of field header and four of lengths. The request encrypts
    // nothing, so the sealed text after the nonce is the tag alone.
    const std::span<const uint8_t> nonce(&request[authenticator + 8], 16);
    const std::span<const uint8_t> tag(&request[authenticator + 24], 16);
    const AesSivCmac serverSide(exchange.keys.clientToServer);
    EXPECT_TRUE(serverSide.open(nonce, std::span(request).first(authenticator), tag));
    Bytes altered = request;
    // Byte 45 lies in the transmit time, which is sent in the clear but covered by the tag.
    altered[45] ^= 1;
    EXPECT_FALSE(serverSide.open(nonce, std::span(altered).first(authenticator), tag));
}

TEST(NtsReply, CountsOnlyWhenAuthenticOrANakForThisRequest)
{
    using Verdict = NtsReplyCheck::Verdict;
    const Exchange exchange;
    NtsUniqueId otherId = exchange.uniqueId;
    otherId[7] ^= 1;
    const auto& s2c = exchange.keys.serverToClient;
    const auto& c2s = exchange.keys.clientToServer;
    // Byte 30 is in the echoed origin time, so this NAK no longer answers our request.
    const auto nakWithOtherTransmit = [&] {
        Bytes nak = exchange.reply(exchange.uniqueId, s2c, 0, "NTSN");
        nak[30] ^= 1;
        return nak;
    };
    // Changes a fresh, valid reply after it was sealed, so each case has one fault.
    const auto changed = [&](const std::function<void(Bytes&)>& change) {
        Bytes reply = exchange.reply(exchange.uniqueId, s2c);
        change(reply);
        return reply;
    };
    struct Case {
        const char* what;
        Bytes reply;
        Verdict verdict;
    };
    // The NAKs made by reply() carry a valid seal as well, yet the verdict is Nak: stratum 0 with
    // "NTSN" decides it. The last test line relies on the authentic case staying first.
    const Case cases[] = {
        {"authentic", exchange.reply(exchange.uniqueId, s2c), Verdict::Authentic},
        {"another request's identifier", exchange.reply(otherId, s2c), Verdict::NotAuthentic},
        {"sealed with the client's key", exchange.reply(exchange.uniqueId, c2s), Verdict::NotAuthentic},
        {"NTS NAK for this request", exchange.reply(exchange.uniqueId, s2c, 0, "NTSN"), Verdict::Nak},
        {"NTS NAK for another identifier", exchange.reply(otherId, s2c, 0, "NTSN"), Verdict::NotAuthentic},
        {"NTS NAK for another transmit time", nakWithOtherTransmit(), Verdict::NotAuthentic},
        {"field length not a multiple of 4", changed([](Bytes& r) { r[48 + 3] += 2; }), Verdict::NotAuthentic},
        {"header only", changed([](Bytes& r) { r.resize(48); }), Verdict::NotAuthentic},
        {"authenticator cut short", changed([](Bytes& r) { r.resize(r.size() - 4); }), Verdict::NotAuthentic},
    };
    for (const Case& c : cases) {
        const NtsReplyCheck check = exchange.check(c.reply);
        EXPECT_EQ(check.verdict, c.verdict) << c.what;
        // Only an authentic reply may hand over its cookie; the others must leave the list empty.
        EXPECT_EQ(check.cookies.size(), c.verdict == Verdict::Authentic ? 1u : 0u) << c.what;
    }
    EXPECT_EQ(exchange.check(cases[0].reply).cookies.front(), NtsCookie(100, 0xC0));
}

}  // namespace
}  // namespace velunor
