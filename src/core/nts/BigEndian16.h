#pragma once
// The 16-bit big-endian fields that NTS records and NTP extension fields are made of.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velunor {

inline uint16_t readBigEndian16(const uint8_t* at) { return static_cast<uint16_t>(at[0] << 8 | at[1]); }

inline void appendBigEndian16(std::vector<uint8_t>& out, size_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

}  // namespace velunor
