#pragma once
// The NTPv4 extension fields of NTS (RFC 8915 section 5): a request that carries its unique
// identifier, one cookie, placeholders asking for more cookies and the NTS Authenticator; and the
// check of a reply, which counts only when it carries our identifier and the server's
// authenticator seals it, or when it is an NTS NAK answering our request.
#include "core/nts/AesSivCmac.h"
#include "core/nts/NtsKeys.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace velunor {

constexpr size_t kNtsUniqueIdSize = 32;
using NtsUniqueId = std::array<uint8_t, kNtsUniqueIdSize>;

enum class NtsFieldType : uint16_t {
    UniqueIdentifier = 0x0104,
    Cookie = 0x0204,
    CookiePlaceholder = 0x0304,
    Authenticator = 0x0404,
};

// header: the 48-byte NTPv4 client header. Empty when sealing failed.
std::vector<uint8_t> buildNtsRequest(std::span<const uint8_t> header, const NtsUniqueId& uniqueId,
                                     const NtsCookie& cookie, size_t placeholders, const AesSivCmac& clientToServer);

struct NtsReplyCheck {
    enum class Verdict { Authentic, NotAuthentic, Nak } verdict = Verdict::NotAuthentic;
    std::vector<NtsCookie> cookies;  // the new cookies of an authentic reply
};

// sentTransmit: bytes 40..47 of our request. The ordinary reply checks (checkNtpReply) still
// apply to an authentic reply.
NtsReplyCheck checkNtsReply(std::span<const uint8_t> reply, const NtsUniqueId& uniqueId, const uint8_t* sentTransmit,
                            const AesSivCmac& serverToClient);

}  // namespace velunor
