#pragma once
// What one calibration request asks the frame to carry, besides the encoded time.
#include "platform/SystemTime.h"

namespace velunor {

// Where the hands of an analog watch stand.
struct HandPositions {
    int hour = 12;  // 1 to 12
    int minute = 0;
    int second = 0;

    friend bool operator==(const HandPositions&, const HandPositions&) = default;
};

struct FrameParams {
    int frameType = 0;    // 0: time frame, 1: hand frame
    int uncorrected = 0;  // non-zero: the time comes from the PC clock alone
    int dst = 0;          // the user's daylight-saving setting
    int reserved = 0;     // sent as it is; every caller passes 0
    int zoneIndex = 0;    // row of the time zone table; 7 bits are sent
    HandPositions hands;  // hand frame only
};

}  // namespace velunor
