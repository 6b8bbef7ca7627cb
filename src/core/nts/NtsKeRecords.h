#pragma once
// The records of NTS key establishment (RFC 8915 section 4): what the client sends, and the
// server's answer read record by record. Each record is a 16-bit type whose top bit marks it
// critical, a 16-bit body length and the body, all big-endian.
#include "core/nettime/NtsFailure.h"
#include "core/nts/NtsKeys.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velunor {

enum class NtsKeRecordType : uint16_t {
    EndOfMessage = 0,
    NextProtocol = 1,
    Error = 2,
    Warning = 3,
    AeadAlgorithm = 4,
    NewCookie = 5,
    ServerNegotiation = 6,
    PortNegotiation = 7,
};

constexpr uint16_t kNtsKeCriticalBit = 0x8000;
constexpr uint16_t kNtsProtocolNtpV4 = 0;
constexpr uint16_t kNtsAeadAesSivCmac256 = 15;

// One record in wire form.
std::vector<uint8_t> ntsKeRecord(NtsKeRecordType type, bool critical, std::span<const uint8_t> body);

// Next protocol NTPv4, AEAD AES-SIV-CMAC-256, end of message; all three critical.
std::vector<uint8_t> ntsKeRequest();

struct NtsKeResponse {
    std::vector<NtsCookie> cookies;
    std::string ntpServer;  // empty: the key-establishment server's own address
    std::optional<uint16_t> ntpPort;
};

struct NtsKeParse {
    enum class State { Incomplete, Done, Failed } state = State::Incomplete;
    NtsFailure failure = NtsFailure::None;  // when Failed
    NtsKeResponse response;                 // when Done
};

// Reads the server's records from the start of what has arrived so far: Incomplete until the end
// of message record is in, then whether the answer agreed on NTPv4 with AES-SIV-CMAC-256 and
// brought at least one cookie.
NtsKeParse parseNtsKeResponse(std::span<const uint8_t> received);

}  // namespace velunor
