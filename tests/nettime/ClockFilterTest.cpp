// One server's samples to one offset, and the agreeing servers' offsets to one.
#include "core/nettime/ClockFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace velunor {
namespace {

// offset and round trip in milliseconds.
NtpReply sample(double offsetMs, double delayMs)
{
    NtpReply reply;
    reply.offset = offsetMs / 1000;
    reply.delay = delayMs / 1000;
    return reply;
}

// Twelve samples of a server on a 0.2 ms path whose clock is `trueMs` ahead, each held back by
// the given milliseconds on the way home (negative: on the way out), which moves its offset by
// half of that.
std::vector<NtpReply> heldBack(double trueMs, const std::vector<double>& holdsMs)
{
    std::vector<NtpReply> samples;
    for (double hold : holdsMs)
        samples.push_back(sample(trueMs - hold / 2, 0.2 + std::abs(hold)));
    return samples;
}

struct FilterCase {
    const char* name;
    std::vector<NtpReply> samples;
    double offsetMs;  // what the filter must give
    int samplesUsed;
};

class ClockFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(ClockFilterTest, EstimateRestsOnTheShortestRoundTrips)
{
    const FilterCase& c = GetParam();
    const OffsetEstimate estimate = filterSamples(c.samples);
    EXPECT_NEAR(estimate.offset * 1000, c.offsetMs, 1e-9);
    EXPECT_EQ(estimate.samples, c.samplesUsed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClockFilterTest,
    testing::Values(
        // Held back 0-20 ms on the way home: the mean would be 4.6 ms early; the least held,
        // 0.6 ms, leaves 0.3 ms.
        FilterCase{"JitterOnTheWayHome", heldBack(5, {9, 14, 0.6, 3, 18, 7, 12, 2.5, 16, 6, 11, 19}), 4.7, 1},
        FilterCase{"JitterOnTheWayOut", heldBack(5, {-9, -14, -0.6, -3, -18, -7, -12, -2.5, -16, -6, -11, -19}), 5.3,
                   1},
        FilterCase{"OneSlowSample", heldBack(-40, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30}), -40, 11},
        // Round trips alike to the microsecond: every sample counts, the plain mean.
        FilterCase{"AllEqual",
                   {sample(0.101, 0.2), sample(0.099, 0.2), sample(0.104, 0.2005), sample(0.096, 0.2)},
                   0.1, 4},
        FilterCase{"OneSample", {sample(123.4, 37)}, 123.4, 1}),
    [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST(PopcornSpikeTest, AnOffsetFartherOffThanItsRoundTripAllowsIsASpike)
{
    const std::vector<NtpReply> earlier = heldBack(0, {0, 0.1, 0.3});
    EXPECT_TRUE(isPopcornSpike(sample(30, 0.3), earlier));
    EXPECT_TRUE(isPopcornSpike(sample(-30, 0.3), earlier));
    // As far off, but held back that long: within what its round trip allows.
    EXPECT_FALSE(isPopcornSpike(sample(-30, 60.2), earlier));
    EXPECT_FALSE(isPopcornSpike(sample(0.5, 0.3), earlier));
    EXPECT_FALSE(isPopcornSpike(sample(30, 0.3), {})) << "the first sample has nothing to differ from";
}

TEST(ExpectedLeastHoldTest, HoldsAreCountedFromEachServersOwnShortestRoundTrip)
{
    // Three held 4 ms beyond the shortest: the least of four is likely 2 x 4 / 5 ms above the floor.
    EXPECT_NEAR(expectedLeastHold({heldBack(0, {0, 4, 4, 4})}) * 1000, 1.6, 1e-9);
    // Eight more samples held nowhere.
    EXPECT_NEAR(expectedLeastHold({heldBack(0, {0, 4, 4, 4}), heldBack(0, {0, 0, 0, 0, 0, 0, 0, 0})}) * 1000, 0,
                1e-9);
    // Servers farther away are not held: each is heard once, or its round trips are alike.
    EXPECT_EQ(expectedLeastHold({{sample(1, 0.2)}, {sample(2, 30)}}), 0);
    EXPECT_LT(expectedLeastHold({heldBack(0, {0, 0.01, 0.03}), heldBack(0, {30, 30.02})}), 0.00001);
}

TEST(CombineTest, TheTightestServersDecide)
{
    // A server known to 0.5 ms from ten samples, one known to 10 ms from one.
    std::vector<OffsetEstimate> estimates = {{0, 0.001, 0, 0, 10}, {-0.010, 0.020, 0, 0, 1}};
    EXPECT_EQ(combineEstimates(estimates), 0);
    // Held 0.4, 1.5 and 2.5 ms on the way home: the looser two would pull it later still.
    estimates = {{-0.00075, 0.0017, 0, 0, 1}, {-0.0002, 0.0006, 0, 0, 1}, {-0.00125, 0.0027, 0, 0, 1}};
    EXPECT_EQ(combineEstimates(estimates), -0.0002);
    // Alike round trips: the plain mean of every sample.
    estimates = {{0.001, 0.0002, 0, 0, 10}, {0.004, 0.0002, 0, 0, 2}};
    EXPECT_DOUBLE_EQ(combineEstimates(estimates), (10 * 0.001 + 2 * 0.004) / 12);
    // Round trips within the filter's window count alike; one just beyond it does not.
    estimates = {{0.001, 0.0002, 0, 0, 10}, {0.004, 0.000295, 0, 0, 2}, {-0.003, 0.000305, 0, 0, 5}};
    EXPECT_DOUBLE_EQ(combineEstimates(estimates), (10 * 0.001 + 2 * 0.004) / 12);
    // A server far from its own reference is known less tightly, however short the round trip.
    estimates = {{0, 0.001, 0, 0, 1}, {0.010, 0.0005, 0.040, 0.020, 1}};
    EXPECT_EQ(combineEstimates(estimates), 0);
}

}  // namespace
}  // namespace velunor
