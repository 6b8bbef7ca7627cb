#include "signal/TimeCorrection.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

constexpr int64_t kHour = 3600 * kTicksPerSecond;

// A PC in UTC+8 whose clock is in daylight-saving time (local = UTC + 9 h).
struct DaylightSavingPc {
    FILETIME utc = FixedClock::Utc(2026, 7, 1, 12, 0, 0, 250);
    FixedClock clock{utc, 9 * 60};
    FixedZone zone{-480, "China Standard Time"};
};

TEST(TimeCorrection, OffsetsAreAppliedToTheStandardLocalTime)
{
    DaylightSavingPc pc;
    const int64_t network = 1'500 * kTicksPerMillisecond;
    const int64_t zone = -13 * kHour;  // chosen zone UTC-5 from the PC's standard UTC+8
    const TimeCorrection correction = MakeTimeCorrection(&network, &zone, pc.zone);
    // UTC-5 by the network, without the PC's daylight-saving hour.
    EXPECT_EQ(CorrectedLocalTicks(correction, pc.clock, pc.utc), pc.utc - 5 * kHour + network);
}

TEST(TimeCorrection, WithoutBothOffsetsThePcLocalTimeIsUsed)
{
    DaylightSavingPc pc;
    const int64_t network = 1'500 * kTicksPerMillisecond;
    const int64_t zone = -13 * kHour;
    const std::pair<const int64_t*, const int64_t*> cases[] = {
        {nullptr, nullptr}, {&network, nullptr}, {nullptr, &zone}};
    for (auto [n, z] : cases) {
        const TimeCorrection correction = MakeTimeCorrection(n, z, pc.zone);
        EXPECT_FALSE(correction.withOffsets);
        EXPECT_EQ(CorrectedLocalTicks(correction, pc.clock, pc.utc), pc.utc + 9 * kHour);
    }
}

TEST(TimeCorrection, ZeroOffsetsOnAStandardTimePcGiveItsLocalTime)
{
    FixedClock clock(FixedClock::Utc(2026, 1, 10, 3, 4, 5, 6), 60);
    FixedZone zone(-60, "W. Europe Standard Time");
    const int64_t none = 0;
    const TimeCorrection correction = MakeTimeCorrection(&none, &none, zone);
    EXPECT_EQ(CorrectedLocalTicks(correction, clock, clock.UtcNow()), clock.LocalNow());
}

}  // namespace
}  // namespace velunor::test
