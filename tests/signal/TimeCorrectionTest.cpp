#include "core/time/TimeCorrection.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

using namespace std::chrono_literals;

// A PC in UTC+8 whose clock is in daylight-saving time (local = UTC + 9 h).
struct DaylightSavingPc {
    UtcTime utc = FixedClock::utc(2026, 7, 1, 12, 0, 0, 250);
    FixedClock clock{utc, 9 * 60};
    FixedZone zone{480, "China Standard Time"};
};

TEST(TimeCorrection, OffsetsAreAppliedToTheStandardLocalTime)
{
    DaylightSavingPc pc;
    const HundredNanoseconds network = 1'500ms;
    const HundredNanoseconds zone = -13h;  // chosen zone UTC-5 from the PC's standard UTC+8
    const TimeCorrection correction = makeTimeCorrection(TimeOffsets{network, zone}, pc.zone);
    // UTC-5 by the network, without the PC's daylight-saving hour.
    EXPECT_EQ(correctedTime(correction, pc.clock, pc.utc), toLocal(pc.utc, -5h) + network);
}

// No network time: the PC clock alone, still moved to the chosen zone from the standard time.
TEST(TimeCorrection, WithoutNetworkTimeTheZoneIsStillApplied)
{
    DaylightSavingPc pc;
    const TimeCorrection correction = makeTimeCorrection(TimeOffsets{0h, -13h}, pc.zone);
    ASSERT_TRUE(correction.standardOffset);
    EXPECT_EQ(correctedTime(correction, pc.clock, pc.utc), toLocal(pc.utc, -5h));
}

// A time keeper before its first zone has no standard offset: the PC's own local time is the base.
TEST(TimeCorrection, WithoutAStandardOffsetThePcLocalTimeIsUsed)
{
    DaylightSavingPc pc;
    const TimeCorrection correction{};
    EXPECT_EQ(correctedTime(correction, pc.clock, pc.utc), toLocal(pc.utc, 9h));
}

TEST(TimeCorrection, ZeroOffsetsOnAStandardTimePcGiveItsLocalTime)
{
    FixedClock clock(FixedClock::utc(2026, 1, 10, 3, 4, 5, 6), 60);
    FixedZone zone(60, "W. Europe Standard Time");
    const TimeCorrection correction = makeTimeCorrection(TimeOffsets{}, zone);
    EXPECT_EQ(correctedTime(correction, clock, clock.utcNow()), clock.localNow());
}

}  // namespace
}  // namespace velunor::test
