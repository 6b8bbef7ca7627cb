#include "core/time/TimeCorrection.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

constexpr int64_t kHour = 3600 * kTicksPerSecond;

// A PC in UTC+8 whose clock is in daylight-saving time (local = UTC + 9 h).
struct DaylightSavingPc {
    Ticks utc = FixedClock::utc(2026, 7, 1, 12, 0, 0, 250);
    FixedClock clock{utc, 9 * 60};
    FixedZone zone{480, "China Standard Time"};
};

TEST(TimeCorrection, OffsetsAreAppliedToTheStandardLocalTime)
{
    DaylightSavingPc pc;
    const int64_t network = 1'500 * kTicksPerMillisecond;
    const int64_t zone = -13 * kHour;  // chosen zone UTC-5 from the PC's standard UTC+8
    const TimeCorrection correction = makeTimeCorrection(TimeOffsets{network, zone}, pc.zone);
    // UTC-5 by the network, without the PC's daylight-saving hour.
    EXPECT_EQ(correctedLocalTicks(correction, pc.clock, pc.utc), pc.utc - 5 * kHour + network);
}

// No network time: the PC clock alone, still moved to the chosen zone from the standard time.
TEST(TimeCorrection, WithoutNetworkTimeTheZoneIsStillApplied)
{
    DaylightSavingPc pc;
    const TimeCorrection correction = makeTimeCorrection(TimeOffsets{0, -13 * kHour}, pc.zone);
    ASSERT_TRUE(correction.standardOffset);
    EXPECT_EQ(correctedLocalTicks(correction, pc.clock, pc.utc), pc.utc - 5 * kHour);
}

// A time keeper before its first zone has no standard offset: the PC's own local time is the base.
TEST(TimeCorrection, WithoutAStandardOffsetThePcLocalTimeIsUsed)
{
    DaylightSavingPc pc;
    const TimeCorrection correction{};
    EXPECT_EQ(correctedLocalTicks(correction, pc.clock, pc.utc), pc.utc + 9 * kHour);
}

TEST(TimeCorrection, ZeroOffsetsOnAStandardTimePcGiveItsLocalTime)
{
    FixedClock clock(FixedClock::utc(2026, 1, 10, 3, 4, 5, 6), 60);
    FixedZone zone(60, "W. Europe Standard Time");
    const TimeCorrection correction = makeTimeCorrection(TimeOffsets{}, zone);
    EXPECT_EQ(correctedLocalTicks(correction, clock, clock.utcNow()), clock.localNow());
}

}  // namespace
}  // namespace velunor::test
