/*
 * Copies the shown positions into a sequence, reads the fields from it, then encodes those fields
 * again and compares. The encoder thus serves as the check, and no rule about marks or CRC is
 * repeated here.
 */
#include "support/FrameReading.h"

namespace velunor::test {

std::optional<DecodedFrame> decodeFrame(const std::vector<int>& positions)
{
    const int shown = static_cast<int>(positions.size());
    // Only two lengths are accepted, each one less than the encoder's constant for that frame.
    if (shown != kTimeFrameLength - 1 && shown != kHandFrameLength - 1)
        return std::nullopt;
    DisplaySequence sequence{};
    // The sequence holds position p at index p + 1, so position 7, where the type starts, is at
    // index 8; index 0 is not compared later.
    for (int p = 0; p < shown; ++p)
        sequence[p + 1] = static_cast<uint8_t>(positions[p]);
    const auto field = [&](int start, int width) { return frameField(sequence, start, width); };

    DecodedFrame frame;
    frame.positions = positions;
    const unsigned type = field(7, 2);
    // Two bits can hold 0 to 3, so a value beyond the last type is refused before the cast.
    if (type > static_cast<unsigned>(FrameType::Hand))
        return std::nullopt;
    frame.params.type = static_cast<FrameType>(type);
    frame.params.uncorrected = field(9, 1) != 0;
    frame.params.dst = field(45, 1) != 0;
    frame.params.zoneIndex = static_cast<int>(field(47, 7));
    frame.time.second = static_cast<uint16_t>(field(12, 6));
    frame.time.minute = static_cast<uint16_t>(field(18, 6));
    frame.time.hour = static_cast<uint16_t>(field(24, 5));
    frame.time.day = static_cast<uint16_t>(field(29, 5));
    frame.time.month = static_cast<uint16_t>(field(34, 4));
    frame.time.year = static_cast<uint16_t>(2000 + field(38, 7));
    if (frame.params.type == FrameType::Hand) {
        frame.params.hands.second = static_cast<uint16_t>(field(58, 6));
        frame.params.hands.minute = static_cast<uint16_t>(field(64, 6));
        frame.params.hands.hour = static_cast<uint16_t>(field(70, 4));
    }
    // The frame is ours only if building it from its fields gives every shown position back,
    // marks and CRC included.
    DisplaySequence rebuilt{};
    buildFrame(frame.params, frame.time, rebuilt);
    for (int p = 1; p <= shown; ++p)
        if (rebuilt[p] != sequence[p])
            return std::nullopt;
    return frame;
}

}  // namespace velunor::test
