/*
 * Checks the arithmetic of NTP stamps, fixed-point counts of 2^-24 s since 1900. Stamps are made
 * from calendar fields, from clock times and from the 32.32-bit wire form, and the routes are
 * compared with each other. Differences between stamps are tested as seconds in a double. The era
 * tests cover the wire form's loss of everything above 32 bits of seconds, which has to be
 * restored from a reference time nearby.
 */
#include "core/nettime/NtpStamp.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velunor {
namespace {

// A time that cannot be converted becomes a default value instead of throwing, so the comparison
// that uses it has to show the failure.
CivilDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return toCivil(test::FixedClock::utc(year, month, day, hour, minute, second, ms)).value_or(CivilDateTime{});
}

// 16,777,216 units, which makes one unit about 60 ns.
constexpr NtpStamp kOneSecond = NtpStamp{1} << 24;

TEST(NtpStampTest, MillisecondTableRoundsToNearest)
{
    EXPECT_EQ(kMsToFraction[0], 0u);
    EXPECT_EQ(kMsToFraction[1], 4294967u);
    // Entries are ms x 2^32 / 1000. For 2 ms that is 8589934.592, so rounding gives ...935 where
    // truncation would give ...934.
    EXPECT_EQ(kMsToFraction[2], 8589935u);
    EXPECT_EQ(kMsToFraction[500], 2147483648u);
    EXPECT_EQ(kMsToFraction[999], 4290672329u);
}

TEST(NtpStampTest, FromCivilCountsFrom1900)
{
    EXPECT_EQ(stampFromCivil(utc(1900, 1, 1)), 0u);
    EXPECT_EQ(stampFromCivil(utc(1900, 1, 2, 0, 0, 0, 500)), 86400 * kOneSecond + 0x800000);
    // 1970-01-01 is 2,208,988,800 s after the NTP epoch.
    EXPECT_EQ(stampFromCivil(utc(1970, 1, 1)), 2208988800u * kOneSecond);
}

TEST(NtpStampTest, FromTimeAgreesWithCalendarFieldsAndKeepsSubMilliseconds)
{
    const UtcTime noon = test::FixedClock::utc(2024, 2, 29, 12, 34, 56, 789);
    const std::optional<CivilDateTime> civil = toCivil(noon);
    ASSERT_TRUE(civil);
    // The millisecond table keeps 24 bits of its 32-bit entry, so the two may differ by one unit.
    EXPECT_NEAR(static_cast<double>(stampFromTime(noon)), static_cast<double>(stampFromCivil(*civil)), 1.0);
    // 0.25 ms more is 0.25 ms more, not lost to a millisecond clock.
    EXPECT_NEAR(stampDiff(stampFromTime(noon + std::chrono::microseconds{250}), stampFromTime(noon)), 0.00025, 1e-7);
}

TEST(NtpStampTest, NowReadsTheClockAtFullResolution)
{
    // Counted in ticks of 100 ns, finer than the millisecond argument of utc() can express, so it
    // is added separately.
    const HundredNanoseconds fraction{1234567};  // .1234567 s
    const UtcTime at = test::FixedClock::utc(2025, 6, 1, 8, 0, 0) + fraction;
    test::FixedClock clock(at);
    EXPECT_EQ(stampNow(clock), stampFromTime(at));
    EXPECT_NEAR(stampDiff(stampNow(clock), stampFromTime(at - fraction)), 0.1234567, 1e-7);
}

TEST(NtpStampTest, WireFormKeepsSecondsAndTheUpperFractionBits)
{
    const NtpWireStamp wire{3912345678u, 0x80000000u};
    EXPECT_EQ(stampFromWire(wire), (NtpStamp{3912345678u} << 24) + 0x800000);
    const NtpWireStamp back = stampToWire(stampFromWire(wire));
    EXPECT_EQ(back.seconds, wire.seconds);
    EXPECT_EQ(back.fraction, wire.fraction);
    // 0xFF shifted right by 8 is 0, so a wire fraction below one unit vanishes instead of rounding
    // up.
    EXPECT_EQ(stampFromWire({1, 0xFF}), kOneSecond);  // the lowest 8 bits are below a stamp's unit
}

TEST(NtpStampTest, DiffOfTheExampleExchangeGivesHalfASecondAndHalfAMillisecond)
{
    const auto at = [](int second, int ms) { return stampFromCivil(utc(2024, 5, 6, 7, 8, second, ms)); };
    const NtpStamp t1 = at(10, 0), t2 = at(10, 600), t3 = at(10, 601), t4 = at(10, 200);
    // The legs are 10.600 - 10.000 = 0.600 and 10.601 - 10.200 = 0.401; half their sum is 0.5005.
    const double offset = (stampDiff(t2, t1) + stampDiff(t3, t4)) * 0.5;
    EXPECT_NEAR(offset, 0.5005, 1e-6);
}

TEST(NtpStampTest, DiffDividesTheFractionBy2To24Minus1)
{
    // With this divisor a fraction of 0xFFFFFF already reads as a full second, the same as the
    // next stamp up, and half a second reads slightly above 0.5. Whole seconds stay exact.
    EXPECT_DOUBLE_EQ(stampDiff(0xFFFFFF, 0), 1.0);
    EXPECT_DOUBLE_EQ(stampDiff(3 * kOneSecond, 0), 3.0);
    EXPECT_DOUBLE_EQ(stampDiff(0x800000, 0), 0x800000 / 16777215.0);
}

TEST(NtpStampTest, DiffIsAntisymmetric)
{
    // Stamps are unsigned, so subtracting the larger from the smaller would wrap around; the pairs
    // here include the smallest against a stamp in the last second of the first era.
    const NtpStamp stamps[] = {0, 1, 0xFFFFFF, kOneSecond, 0x1234'5678'9ABCull, (NtpStamp{0xFFFFFFFF} << 24) + 5};
    for (NtpStamp a : stamps)
        for (NtpStamp b : stamps)
            EXPECT_EQ(stampDiff(a, b), -stampDiff(b, a)) << a << " " << b;
}

struct EraCase {
    const char* name;
    NtpStamp reference;
    NtpStamp actual;
};

class NtpEraTest : public testing::TestWithParam<EraCase> {};

TEST_P(NtpEraTest, WireStampIsReadInTheEraNearestTheReference)
{
    const EraCase& c = GetParam();
    // Going through the wire form strips the era from the actual stamp, and the reference is the
    // sole hint for putting it back.
    EXPECT_EQ(stampFromWireNear(stampToWire(c.actual), c.reference), c.actual);
}

const NtpStamp kEraOne = NtpStamp{1} << 56;  // 2036-02-07 06:28:16 UTC
const NtpStamp kIn2025 = NtpStamp{3'950'000'000u} << 24;
// 67 such years are 2,112,912,000 s, just under half an era of 2^32 s (2,147,483,648 s). Beyond
// that half, the neighbouring era would be the nearer one.
const NtpStamp kYear = NtpStamp{365 * 86400} << 24;
INSTANTIATE_TEST_SUITE_P(
    Eras, NtpEraTest,
    testing::Values(EraCase{"Today", kIn2025, kIn2025 + kOneSecond},
                    EraCase{"ServerBehindToday", kIn2025, kIn2025 - 90 * 86400 * kOneSecond},
                    EraCase{"BothAfterTheWrap", kEraOne + 10 * kOneSecond, kEraOne + 12 * kOneSecond},
                    EraCase{"ServerAcrossTheWrap", kEraOne - kOneSecond / 2, kEraOne + kOneSecond / 4},
                    EraCase{"ServerBeforeTheWrap", kEraOne + kOneSecond, kEraOne - 3 * kOneSecond},
                    EraCase{"NearTheEpoch", 5 * kOneSecond, 2 * kOneSecond},
                    // Anything within 68 years of the PC clock is read as that, across the wrap too.
                    EraCase{"SixtySevenYearsAhead", kIn2025 + 67 * kYear, kIn2025},
                    EraCase{"SixtySevenYearsBehind", kIn2025 - 67 * kYear, kIn2025},
                    EraCase{"SixtySevenYearsBeforeAClockPastTheWrap", kEraOne + kYear - 67 * kYear, kEraOne + kYear}),
    [](const testing::TestParamInfo<EraCase>& info) { return info.param.name; });

TEST(NtpStampTest, TimeOfTheEraWrapIsTheStartOfEraOne)
{
    // The seconds run on past 32 bits here; cut to the wire's width, this stamp would be 0.
    EXPECT_EQ(stampFromTime(test::FixedClock::utc(2036, 2, 7, 6, 28, 16)), kEraOne);
}

}  // namespace
}  // namespace velunor
