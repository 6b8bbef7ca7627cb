#pragma once
// Reading a built frame back: positions as a string and fields as numbers.
#include "core/signal/FrameEncoder.h"

#include <string>

namespace velunor::test {

// Positions 0 to length - 1 of the frame held in the sequence, '0' and '1', position 0 first.
inline std::string framePositions(const DisplaySequence& sequence, int length)
{
    std::string positions;
    for (int p = 0; p < length; ++p)
        positions += sequence[p + 1] ? '1' : '0';
    return positions;
}

// The field of this width at this position, least significant bit first.
inline unsigned frameField(const DisplaySequence& sequence, int start, int width)
{
    unsigned value = 0;
    for (int j = 0; j < width; ++j)
        value |= static_cast<unsigned>(sequence[start + j + 1]) << j;
    return value;
}

// The CRC as sent, most significant bit at position 3.
inline unsigned frameCrc(const DisplaySequence& sequence)
{
    unsigned crc = 0;
    for (int p = 3; p <= 6; ++p)
        crc = (crc << 1) | sequence[p + 1];
    return crc;
}

}  // namespace velunor::test
