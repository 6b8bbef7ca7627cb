#pragma once
// The SNTP packet as the client uses it: a 48-byte client request and the fields read back
// from a reply. Multi-byte fields are big-endian.
#include "core/nettime/NtpStamp.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace velunor {

constexpr size_t kNtpPacketSize = 48;
// Replies are read into a buffer this large, so that a longer datagram is noticed but not kept.
constexpr size_t kNtpReplyBufferSize = 68;

constexpr size_t kNtpPollOffset = 2;
constexpr size_t kNtpRootDelayOffset = 4;
constexpr size_t kNtpRootDispersionOffset = 8;
constexpr size_t kNtpReferenceIdOffset = 12;
constexpr size_t kNtpOriginateOffset = 24;
constexpr size_t kNtpReceiveOffset = 32;
constexpr size_t kNtpTransmitOffset = 40;

constexpr uint8_t kNtpModeClient = 3;
constexpr uint8_t kNtpModeServer = 4;
constexpr uint8_t kNtpVersion = 3;

using NtpPacket = std::array<uint8_t, kNtpPacketSize>;

// Leap indicator 0, version 3, client mode; our transmit time in bytes 40..47.
NtpPacket buildNtpRequest(NtpStamp transmit);

NtpWireStamp readWireStamp(const uint8_t* field);
void writeWireStamp(uint8_t* field, NtpWireStamp stamp);
// A 32-bit short-format field (16.16 fixed point seconds, root delay and root dispersion).
double readShortSeconds(const uint8_t* field);
void writeShortSeconds(uint8_t* field, double seconds);

inline uint8_t ntpLeapIndicator(uint8_t firstByte) { return firstByte >> 6; }
inline uint8_t ntpVersion(uint8_t firstByte) { return (firstByte >> 3) & 7; }
inline uint8_t ntpMode(uint8_t firstByte) { return firstByte & 7; }

}  // namespace velunor
