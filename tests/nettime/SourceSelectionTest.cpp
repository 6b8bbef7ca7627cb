#include "core/nettime/SourceSelection.h"

#include "core/nettime/ClockFilter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace velunor {
namespace {

// offset and round-trip delay in milliseconds; the server's root distance in milliseconds.
OffsetEstimate sample(double offsetMs, double delayMs = 0.2, double rootDelayMs = 0, double rootDispersionMs = 0)
{
    return {offsetMs / 1000, delayMs / 1000, rootDelayMs / 1000, rootDispersionMs / 1000, 1};
}

constexpr double kYearMs = 365.0 * 86400 * 1000;

struct SelectionCase {
    const char* name;
    std::vector<OffsetEstimate> samples;
    size_t minimumAgreeing;
    std::optional<std::vector<size_t>> agreeing;  // none: no agreement
};

class SourceSelectionTest : public testing::TestWithParam<SelectionCase> {};

TEST_P(SourceSelectionTest, MajorityThatSharesOneIntervalAgrees)
{
    const SelectionCase& c = GetParam();
    const std::optional<Agreement> agreement = selectAgreeing(c.samples, c.minimumAgreeing);
    ASSERT_EQ(agreement.has_value(), c.agreeing.has_value());
    if (!agreement)
        return;
    EXPECT_EQ(agreement->agreeing, *c.agreeing);
    EXPECT_EQ(agreement->agreeing.size() + agreement->falseTickers.size(), c.samples.size());
    for (size_t i : agreement->agreeing)
        EXPECT_TRUE(agreement->admits(c.samples[i])) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SourceSelectionTest,
    testing::Values(
        SelectionCase{"ThreeAgree", {sample(0.1), sample(-0.2), sample(0.3)}, 2, std::vector<size_t>{0, 1, 2}},
        SelectionCase{"FirstFiveYearsAhead", {sample(5 * kYearMs), sample(0), sample(0.1), sample(-0.1)}, 2,
                      std::vector<size_t>{1, 2, 3}},
        SelectionCase{"LiarBehindInTheMiddle", {sample(0), sample(-5 * kYearMs), sample(0.4)}, 2,
                      std::vector<size_t>{0, 2}},
        // 50 ms apart with 0.2 ms round trips: their intervals do not meet.
        SelectionCase{"SmallLieIsStillALie", {sample(50), sample(0), sample(0.2)}, 2, std::vector<size_t>{1, 2}},
        // The same 50 ms are within the error bounds of servers 120 ms away.
        SelectionCase{"FarServersAgreeWithinTheirDelays", {sample(50, 120), sample(0, 110), sample(10, 130)}, 2,
                      std::vector<size_t>{0, 1, 2}},
        // Servers far from their references have wide intervals: 50 ms apart is within them ...
        SelectionCase{"RootDistanceWidensTheIntervals",
                      {sample(0, 0.2, 40, 25), sample(30, 0.2, 40, 25), sample(-20, 0.2, 40, 25)}, 2,
                      std::vector<size_t>{0, 1, 2}},
        // ... and not without them.
        SelectionCase{"SameOffsetsCloseToTheirReferences", {sample(0), sample(30), sample(-20)}, 2, std::nullopt},
        // Its interval reaches the others, but its own offset lies far outside what they share.
        SelectionCase{"WideIntervalBuysNoVote", {sample(1400, 0.2, 0, 1450), sample(0), sample(0.3)}, 2,
                      std::vector<size_t>{1, 2}},
        // An offset may lie half its round trip and a millisecond beyond what the others share
        // and still agree; further out it does not.
        SelectionCase{"OffsetJustBeyondTheSharedRegion", {sample(0), sample(0.3), sample(2.2)}, 2,
                      std::vector<size_t>{0, 1, 2}},
        SelectionCase{"OffsetWellBeyondTheSharedRegion", {sample(0), sample(0.3), sample(2.6)}, 2,
                      std::vector<size_t>{0, 1}},
        // A reply held back 12 ms on its way back on a busy machine: the round trip grew by
        // 12 ms, the offset moved by half of that.
        SelectionCase{"HeldBackReplyStillAgrees", {sample(0), sample(0.3), sample(-6, 12.2)}, 2,
                      std::vector<size_t>{0, 1, 2}},
        SelectionCase{"SameOffsetWithAQuickRoundTripDoesNot", {sample(0), sample(0.3), sample(-6)}, 2,
                      std::vector<size_t>{0, 1}},
        // The same held-back reply beside a liar: the two honest servers are still a majority.
        SelectionCase{"HeldBackReplyAndALiar", {sample(0), sample(5 * kYearMs), sample(-5, 10.1)}, 2,
                      std::vector<size_t>{0, 2}},
        // A LAN server and two internet servers whose paths are a few ms lopsided.
        SelectionCase{"TightAndWideServersAgree", {sample(0, 0.4), sample(4, 40), sample(3, 44)}, 2,
                      std::vector<size_t>{0, 1, 2}},
        // Each offset must lie where the intervals meet, not merely the intervals touch.
        SelectionCase{"OffsetsWithinEachOthersBounds", {sample(0, 0), sample(0.9, 0)}, 2, std::vector<size_t>{0, 1}},
        SelectionCase{"OffsetsBeyondEachOthersBounds", {sample(0, 0), sample(1.5, 0)}, 2, std::nullopt},
        SelectionCase{"TwoLiarsOfThree", {sample(5 * kYearMs), sample(-5 * kYearMs), sample(0)}, 2, std::nullopt},
        SelectionCase{"HalfIsNoMajority", {sample(5 * kYearMs), sample(-5 * kYearMs), sample(0), sample(0.1)}, 2,
                      std::nullopt},
        SelectionCase{"ThreeOfFive", {sample(5 * kYearMs), sample(-5 * kYearMs), sample(0), sample(0.1), sample(-0.1)},
                      2, std::vector<size_t>{2, 3, 4}},
        SelectionCase{"TwoThatDisagree", {sample(0), sample(100)}, 2, std::nullopt},
        SelectionCase{"OneServerWhenOneIsEnough", {sample(5 * kYearMs)}, 1, std::vector<size_t>{0}},
        SelectionCase{"OneServerWhenTwoAreNeeded", {sample(0)}, 2, std::nullopt},
        SelectionCase{"Nobody", {}, 1, std::nullopt}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

TEST(SourceSelectionTest, AgreedRegionAdmitsLaterHonestSamplesAndRefusesLaterLies)
{
    const auto agreement = selectAgreeing({sample(0.2), sample(-0.1), sample(0.3)}, 2);
    ASSERT_TRUE(agreement);
    EXPECT_TRUE(agreement->admits(sample(0.5, 1.5)));
    EXPECT_TRUE(agreement->admits(sample(-8, 20)));  // a slow round trip, within its own bounds
    EXPECT_FALSE(agreement->admits(sample(50)));
    EXPECT_FALSE(agreement->admits(sample(-5 * kYearMs)));
    // Its interval reaches the region, its offset is 1.4 s off: no more welcome later than in the vote.
    EXPECT_FALSE(agreement->admits(sample(1400, 0.2, 0, 1450)));
    EXPECT_FALSE(agreement->admits(sample(-1400, 0.2, 1000, 950)));
}

TEST(SourceSelectionTest, IntervalIsOffsetPlusMinusHalfDelayRootDispersionHalfRootDelayAndTheAllowance)
{
    const CorrectnessInterval interval = correctnessInterval(sample(10, 8, 6, 2));
    EXPECT_NEAR(interval.low, 0.010 - (0.004 + 0.002 + 0.003 + kAgreementAllowance), 1e-12);
    EXPECT_NEAR(interval.high, 0.010 + (0.004 + 0.002 + 0.003 + kAgreementAllowance), 1e-12);
}

}  // namespace
}  // namespace velunor
