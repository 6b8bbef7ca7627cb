#pragma once
// What one calibration request asks the frame to carry, besides the encoded time.

namespace velunor {

// Where the hands of an analog watch stand.
struct HandPositions {
    int hour = 12;  // 1 to 12
    int minute = 0;
    int second = 0;

    friend bool operator==(const HandPositions&, const HandPositions&) = default;
};

// The frame's kind, as its 2-bit type field sends it.
enum class FrameType { Time = 0, Hand = 1 };

struct FrameParams {
    FrameType type = FrameType::Time;
    bool uncorrected = false;  // the time comes from the PC clock alone
    bool dst = false;          // the user's daylight-saving setting
    int zoneIndex = 0;         // row of the time zone table; 7 bits are sent
    HandPositions hands;       // hand frame only
};

}  // namespace velunor
