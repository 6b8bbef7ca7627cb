#pragma once
// Reading a frame back as the watch would: positions as a string, fields as numbers, and a whole
// frame decoded from the positions a panel showed.
#include "core/signal/FrameEncoder.h"
#include "core/signal/FrameParams.h"
#include "platform/CivilTime.h"

#include <optional>
#include <string>
#include <vector>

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

// A frame as the watch would read it: the fields of the shown positions.
struct DecodedFrame {
    std::vector<int> positions;  // 0 dark, 1 light, position 0 first
    FrameParams params;
    CivilDateTime time{};
};

// Reads the fields back from the shown positions; none when the frame's length, marks or CRC
// are not those of a frame our encoder builds.
std::optional<DecodedFrame> decodeFrame(const std::vector<int>& positions);

}  // namespace velunor::test
