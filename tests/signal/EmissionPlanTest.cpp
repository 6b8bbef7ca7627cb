/*
 * Checks the timetable worked out from a start time T0: when the first step is due, which step is
 * the last, and what time the frame carries. The three belong together, because the last edge has
 * to fall on the whole second being sent. The tests check the first delay alone, then the sum of
 * delay and steps against the encoded second, and finally the calendar carry of the encoded time.
 */
#include "core/signal/EmissionPlan.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

constexpr int64_t kMs = 1'000'000;

// EXPECT_TRUE records a failure without leaving the function, and the default value keeps value_or
// from throwing, so the caller still reaches its own comparison.
CivilDateTime toCivilOrFail(LocalTime time)
{
    const std::optional<CivilDateTime> civil = toCivil(time);
    EXPECT_TRUE(civil);
    return civil.value_or(CivilDateTime{});
}

TEST(EmissionPlan, FirstStepFallsOnTheSecondAfterNext)
{
    struct Case {
        int millisecond;
        int64_t extraUnits;  // 100 ns, below the millisecond
        int64_t expectedDelayNs;
    };
    // The delay runs to the start of T0's second plus 2 s, so it lies above 1 s and up to 2 s.
    // From 37.999 it is 1001 ms; from 37.000, a full 2000 ms.
    const Case cases[] = {
        {999, 0, 1001 * kMs},
        {0, 0, 2000 * kMs},
        {500, 0, 1500 * kMs},
        {123, 4567, 2000 * kMs - 123 * kMs - 456'700},  // the clock's full resolution counts
        {999, 9999, 1000 * kMs + 100},
    };
    for (const Case& c : cases) {
        const LocalTime t0 = makeLocalTime(2026, 12, 14, 16, 30, 37, c.millisecond) + HundredNanoseconds{c.extraUnits};
        EXPECT_EQ(planEmission(t0, FrameType::Time).firstStepDelayNs, c.expectedDelayNs) << c.millisecond;
        EXPECT_EQ(planEmission(t0, FrameType::Hand).firstStepDelayNs, c.expectedDelayNs) << c.millisecond;
    }
}

TEST(EmissionPlan, LastEdgeFallsOnTheEncodedSecond)
{
    for (FrameType type : {FrameType::Time, FrameType::Hand}) {
        for (int millisecond : {0, 1, 500, 999}) {
            const LocalTime t0 = makeLocalTime(2026, 12, 14, 16, 30, 37, millisecond);
            const EmissionPlan plan = planEmission(t0, type);
            // step lastStep is due (lastStep - 1) bit periods after step 1.
            const LocalTime lastEdge =
                t0 + std::chrono::duration_cast<HundredNanoseconds>(
                         std::chrono::nanoseconds{plan.firstStepDelayNs + (plan.lastStep - 1) * kBitPeriodNs});
            // The encoded time keeps T0's fraction, and only its whole second is compared. For a
            // time frame from 37.500 the first step is at 39.000, 60 periods of 100 ms lead to
            // 45.000, and the encoded 45.500 floors to the same.
            const LocalTime encodedSecond = std::chrono::floor<std::chrono::seconds>(plan.encodedTime);
            EXPECT_EQ(lastEdge, encodedSecond) << static_cast<int>(type) << " " << millisecond;
            EXPECT_EQ(plan.lastStep, type == FrameType::Hand ? 81 : 61);
        }
    }
}

TEST(EmissionPlan, EncodedTimeRollsOverDayMonthAndYear)
{
    struct Case {
        LocalTime t0;
        FrameType type;
        CivilDateTime expected;  // year, month, weekday, day, hour, minute, second, millisecond
    };
    // A time frame adds 8 s and a hand frame 10 s, with the milliseconds kept: 23:59:55.250
    // becomes 00:00:03.250 on the next day. The weekday counts from Sunday as 0 and has to roll
    // over too.
    const Case cases[] = {
        {makeLocalTime(2026, 3, 14, 23, 59, 55, 250), FrameType::Time, {2026, 3, 0, 15, 0, 0, 3, 250}},
        {makeLocalTime(2026, 4, 30, 23, 59, 55, 250), FrameType::Time, {2026, 5, 5, 1, 0, 0, 3, 250}},
        {makeLocalTime(2026, 12, 31, 23, 59, 55, 0), FrameType::Time, {2027, 1, 5, 1, 0, 0, 3, 0}},
        {makeLocalTime(2028, 2, 28, 23, 59, 55, 999), FrameType::Hand, {2028, 2, 2, 29, 0, 0, 5, 999}},
        {makeLocalTime(2026, 12, 14, 16, 30, 37, 0), FrameType::Time, {2026, 12, 1, 14, 16, 30, 45, 0}},
    };
    for (const Case& c : cases) {
        const CivilDateTime encoded = toCivilOrFail(planEmission(c.t0, c.type).encodedTime);
        EXPECT_EQ(encoded, c.expected) << encoded.year << "-" << encoded.month << "-" << encoded.day << " "
                                       << encoded.hour << ":" << encoded.minute << ":" << encoded.second;
    }
}

}  // namespace
}  // namespace velunor::test
