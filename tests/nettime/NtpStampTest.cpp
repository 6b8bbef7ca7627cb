#include "nettime/NtpStamp.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velunor {
namespace {

SYSTEMTIME Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    SYSTEMTIME st;
    FileTimeToSystemTime(test::FixedClock::Utc(year, month, day, hour, minute, second, ms), st);
    return st;
}

constexpr tNtpStamp kOneSecond = tNtpStamp{1} << 24;

TEST(NtpStampTest, MillisecondTableRoundsToNearest)
{
    EXPECT_EQ(kMsToFraction[0], 0u);
    EXPECT_EQ(kMsToFraction[1], 4294967u);
    EXPECT_EQ(kMsToFraction[2], 8589935u);
    EXPECT_EQ(kMsToFraction[500], 2147483648u);
    EXPECT_EQ(kMsToFraction[999], 4290672329u);
}

TEST(NtpStampTest, FromSystemTimeCountsFrom1900)
{
    EXPECT_EQ(StampFromSystemTime(Utc(1900, 1, 1)), 0u);
    EXPECT_EQ(StampFromSystemTime(Utc(1900, 1, 2, 0, 0, 0, 500)), 86400 * kOneSecond + 0x800000);
    // 1970-01-01 is 2,208,988,800 s after the NTP epoch.
    EXPECT_EQ(StampFromSystemTime(Utc(1970, 1, 1)), 2208988800u * kOneSecond);
}

TEST(NtpStampTest, FromFileTimeAgreesWithCalendarFieldsAndKeepsSubMilliseconds)
{
    const FILETIME noon = test::FixedClock::Utc(2024, 2, 29, 12, 34, 56, 789);
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(noon, st));
    // The millisecond table keeps 24 bits of its 32-bit entry, so the two may differ by one unit.
    EXPECT_NEAR(static_cast<double>(StampFromFileTime(noon)), static_cast<double>(StampFromSystemTime(st)), 1.0);
    // 0.25 ms more is 0.25 ms more, not lost to a millisecond clock.
    EXPECT_NEAR(StampDiff(StampFromFileTime(noon + 2500), StampFromFileTime(noon)), 0.00025, 1e-7);
}

TEST(NtpStampTest, NowReadsTheClockAtFullResolution)
{
    const FILETIME at = test::FixedClock::Utc(2025, 6, 1, 8, 0, 0) + 1234567;  // .1234567 s
    test::FixedClock clock(at);
    EXPECT_EQ(StampNow(clock), StampFromFileTime(at));
    EXPECT_NEAR(StampDiff(StampNow(clock), StampFromFileTime(at - 1234567)), 0.1234567, 1e-7);
}

TEST(NtpStampTest, WireFormKeepsSecondsAndTheUpperFractionBits)
{
    const tNtpWireStamp wire{3912345678u, 0x80000000u};
    EXPECT_EQ(StampFromWire(wire), (tNtpStamp{3912345678u} << 24) + 0x800000);
    const tNtpWireStamp back = StampToWire(StampFromWire(wire));
    EXPECT_EQ(back.seconds, wire.seconds);
    EXPECT_EQ(back.fraction, wire.fraction);
    EXPECT_EQ(StampFromWire({1, 0xFF}), kOneSecond);  // the lowest 8 bits are below a stamp's unit
}

TEST(NtpStampTest, DiffOfTheExampleExchangeGivesHalfASecondAndHalfAMillisecond)
{
    const auto at = [](int second, int ms) { return StampFromSystemTime(Utc(2024, 5, 6, 7, 8, second, ms)); };
    const tNtpStamp t1 = at(10, 0), t2 = at(10, 600), t3 = at(10, 601), t4 = at(10, 200);
    const double offset = (StampDiff(t2, t1) + StampDiff(t3, t4)) * 0.5;
    EXPECT_NEAR(offset, 0.5005, 1e-6);
}

TEST(NtpStampTest, DiffDividesTheFractionBy2To24Minus1)
{
    EXPECT_DOUBLE_EQ(StampDiff(0xFFFFFF, 0), 1.0);
    EXPECT_DOUBLE_EQ(StampDiff(3 * kOneSecond, 0), 3.0);
    EXPECT_DOUBLE_EQ(StampDiff(0x800000, 0), 0x800000 / 16777215.0);
}

TEST(NtpStampTest, DiffIsAntisymmetric)
{
    const tNtpStamp stamps[] = {0, 1, 0xFFFFFF, kOneSecond, 0x1234'5678'9ABCull, (tNtpStamp{0xFFFFFFFF} << 24) + 5};
    for (tNtpStamp a : stamps)
        for (tNtpStamp b : stamps)
            EXPECT_EQ(StampDiff(a, b), -StampDiff(b, a)) << a << " " << b;
}

struct EraCase {
    const char* name;
    tNtpStamp reference;
    tNtpStamp actual;
};

class NtpEraTest : public testing::TestWithParam<EraCase> {};

TEST_P(NtpEraTest, WireStampIsReadInTheEraNearestTheReference)
{
    const EraCase& c = GetParam();
    EXPECT_EQ(StampFromWireNear(StampToWire(c.actual), c.reference), c.actual);
}

const tNtpStamp kEraOne = tNtpStamp{1} << 56;  // 2036-02-07 06:28:16 UTC
const tNtpStamp kIn2025 = tNtpStamp{3'950'000'000u} << 24;
INSTANTIATE_TEST_SUITE_P(
    Eras, NtpEraTest,
    testing::Values(EraCase{"Today", kIn2025, kIn2025 + kOneSecond},
                    EraCase{"ServerBehindToday", kIn2025, kIn2025 - 90 * 86400 * kOneSecond},
                    EraCase{"BothAfterTheWrap", kEraOne + 10 * kOneSecond, kEraOne + 12 * kOneSecond},
                    EraCase{"ServerAcrossTheWrap", kEraOne - kOneSecond / 2, kEraOne + kOneSecond / 4},
                    EraCase{"ServerBeforeTheWrap", kEraOne + kOneSecond, kEraOne - 3 * kOneSecond},
                    EraCase{"NearTheEpoch", 5 * kOneSecond, 2 * kOneSecond}),
    [](const testing::TestParamInfo<EraCase>& info) { return info.param.name; });

TEST(NtpStampTest, FileTimeOfTheEraWrapIsTheStartOfEraOne)
{
    EXPECT_EQ(StampFromFileTime(test::FixedClock::Utc(2036, 2, 7, 6, 28, 16)), kEraOne);
}

}  // namespace
}  // namespace velunor
