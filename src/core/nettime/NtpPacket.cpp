/*
 * Packs and unpacks the packet's big-endian fields and builds the client request with the same
 * stamp writer. The field pointers carry no length, so callers must supply eight bytes for a wire
 * stamp and four for a short value.
 */
#include "core/nettime/NtpPacket.h"

namespace velunor {

NtpWireStamp readWireStamp(const uint8_t* field)
{
    // Each byte is widened before shifting, because a promoted int cannot hold a byte of 0x80 or
    // more shifted by 24.
    const auto word = [field](int at) {
        return uint32_t{field[at]} << 24 | uint32_t{field[at + 1]} << 16 | uint32_t{field[at + 2]} << 8 |
               uint32_t{field[at + 3]};
    };
    return {word(0), word(4)};
}

void writeWireStamp(uint8_t* field, NtpWireStamp stamp)
{
    for (int i = 0; i < 4; ++i) {
        field[i] = static_cast<uint8_t>(stamp.seconds >> (24 - 8 * i));
        field[4 + i] = static_cast<uint8_t>(stamp.fraction >> (24 - 8 * i));
    }
}

double readShortSeconds(const uint8_t* field)
{
    const uint32_t word = uint32_t{field[0]} << 24 | uint32_t{field[1]} << 16 | uint32_t{field[2]} << 8 | field[3];
    return word / 65536.0;
}

void writeShortSeconds(uint8_t* field, double seconds)
{
    // Adding 0.5 rounds to the nearest 1/65536 s, so 0.25 s gives 16384; seconds must be
    // non-negative and below 65536 to fit.
    const auto word = static_cast<uint32_t>(seconds * 65536.0 + 0.5);
    for (int i = 0; i < 4; ++i)
        field[i] = static_cast<uint8_t>(word >> (24 - 8 * i));
}

NtpPacket buildNtpRequest(NtpStamp transmit)
{
    NtpPacket request{};
    request[0] = static_cast<uint8_t>(kNtpVersion << 3 | kNtpModeClient);  // 0x1B
    writeWireStamp(&request[kNtpTransmitOffset], stampToWire(transmit));
    return request;
}

}  // namespace velunor
