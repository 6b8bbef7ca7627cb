#include "core/signal/FrameEncoder.h"

#include <bitset>

namespace velunor {
namespace {

constexpr int kMaxPositions = 128;
using Positions = std::bitset<kMaxPositions>;

// Fields go out least significant bit first: bit j of the value at position start + j.
void putField(Positions& positions, int start, int width, unsigned value)
{
    for (int j = 0; j < width; ++j)
        positions[start + j] = (value >> j) & 1u;
}

// CRC-4, generator x^4 + x + 1, over positions 7 to length - 1 in sending order. The last four
// positions are still 0 here, so they only flush the register.
unsigned frameCrc(const Positions& positions, int length)
{
    constexpr unsigned kGenerator = 0x13;
    unsigned reg = 0;
    for (int p = 7; p <= 11; ++p)
        reg = (reg << 1) | positions[p];
    for (int p = 12; p < length; ++p) {
        if (reg & 0x10)
            reg ^= kGenerator;
        reg = (reg << 1) | positions[p];
    }
    if (reg & 0x10)
        reg ^= kGenerator;
    return reg & 0xF;
}

}  // namespace

int frameLength(FrameType type) { return type == FrameType::Hand ? kHandFrameLength : kTimeFrameLength; }

void buildFrame(const FrameParams& params, const CivilDateTime& encodedTime, DisplaySequence& sequence)
{
    const int length = frameLength(params.type);
    Positions positions;
    positions[0] = positions[1] = true;  // start mark
    putField(positions, 7, 2, static_cast<unsigned>(params.type));
    positions[9] = params.uncorrected;
    putField(positions, 12, 6, encodedTime.second & 0x3F);
    putField(positions, 18, 6, encodedTime.minute & 0x3F);
    putField(positions, 24, 5, encodedTime.hour & 0x1F);
    putField(positions, 29, 5, encodedTime.day & 0x1F);
    putField(positions, 34, 4, encodedTime.month & 0xF);
    // (year + 48) & 0x7F is the year since 2000 modulo 128, also for years before 2000.
    putField(positions, 38, 7, (encodedTime.year + 48u) & 0x7F);
    positions[45] = params.dst;
    // Position 46 is reserved and stays dark.
    putField(positions, 47, 7, static_cast<unsigned>(params.zoneIndex) & 0x7F);
    if (params.type == FrameType::Hand) {
        putField(positions, 58, 6, params.hands.second & 0x3F);
        putField(positions, 64, 6, params.hands.minute & 0x3F);
        putField(positions, 70, 4, params.hands.hour & 0xF);
    }

    // The CRC goes out most significant bit first and does not cover the end mark.
    const unsigned crc = frameCrc(positions, length);
    for (int i = 0; i < 4; ++i)
        positions[3 + i] = (crc >> (3 - i)) & 1u;
    positions[length - 4] = positions[length - 3] = true;  // end mark

    sequence[0] = 0;
    for (int p = 0; p < kMaxPositions; ++p)
        sequence[p + 1] = positions[p];
}

}  // namespace velunor
