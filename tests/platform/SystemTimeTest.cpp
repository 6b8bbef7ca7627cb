/*
 * Checks the conversion between calendar fields and ticks in both directions, with fixed instants,
 * with every day of six centuries, and with fields that must be refused. Ticks count 100 ns steps
 * from the start of 1601. The weekday is worked out on the way back from ticks, with 0 for Sunday,
 * so the expected value gets its weekday from the test before the two are compared.
 */
#include "platform/SystemTime.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace velunor;

using velunor::test::makeSystemTime;

TEST(SystemTime, KnownInstantsAndWeekdays)
{
    struct Case {
        CivilDateTime st;
        Ticks ticks;
        int dayOfWeek;
    };
    // Worked example for 1900-03-01: 109,266 days after 1601-01-01, times 864,000,000,000 ticks a
    // day, gives 94,405,824,000,000,000. The weekday is (1 + 109,266) % 7 = 4, a Thursday.
    const Case cases[] = {
        {makeSystemTime(1601, 1, 1), 0, 1},                                           // a Monday
        {makeSystemTime(1970, 1, 1), kUnixEpochTicks, 4},                             // a Thursday
        {makeSystemTime(1900, 3, 1), 94'405'824'000'000'000, 4},                      // 1900 is no leap year
        {makeSystemTime(2000, 2, 29, 12, 34, 56, 789), 125'963'012'967'890'000, 2},  // 2000 is one
        {makeSystemTime(2026, 12, 15, 23, 59, 59, 999), 134'418'527'999'990'000, 2},
    };
    for (const Case& c : cases) {
        // Starts at -1 because 0 is a real result, that of the first row.
        Ticks ft = -1;
        ASSERT_TRUE(civilToTicks(c.st, ft));
        EXPECT_EQ(ft, c.ticks) << c.st.year;
        CivilDateTime back;
        ASSERT_TRUE(ticksToCivil(ft, back));
        CivilDateTime expected = c.st;
        expected.dayOfWeek = static_cast<uint16_t>(c.dayOfWeek);
        EXPECT_EQ(back, expected) << c.st.year;
    }
}

TEST(SystemTime, RoundTripsEveryDayFrom1601To2200)
{
    // No valid date gives a negative count, so -1 marks that there is no day before the first to
    // compare with.
    Ticks previous = -1;
    int dayOfWeek = 1;
    for (int year = 1601; year <= 2200; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysInMonth(year, static_cast<unsigned>(month)); ++day) {
                // The same time of day throughout, so neighbouring days differ by exactly
                // kTicksPerDay, also across month ends and leap days.
                const CivilDateTime st = makeSystemTime(year, month, day, 13, 7, 9, 250);
                Ticks ft = 0;
                ASSERT_TRUE(civilToTicks(st, ft));
                if (previous >= 0) {
                    ASSERT_EQ(ft - previous, kTicksPerDay) << year << "-" << month << "-" << day;
                }
                previous = ft;
                CivilDateTime back;
                ASSERT_TRUE(ticksToCivil(ft, back));
                CivilDateTime expected = st;
                expected.dayOfWeek = static_cast<uint16_t>(dayOfWeek);
                ASSERT_EQ(back, expected) << year << "-" << month << "-" << day;
                dayOfWeek = (dayOfWeek + 1) % 7;
            }
        }
    }
}

TEST(SystemTime, RefusesFieldsOutOfRange)
{
    // Each entry has one field just outside its range, such as hour 24, second 60 or day 29 in a
    // February without a leap day.
    const CivilDateTime bad[] = {makeSystemTime(1600, 12, 31), makeSystemTime(1900, 2, 29), makeSystemTime(2023, 2, 29), makeSystemTime(2024, 13, 1),
                              makeSystemTime(2024, 4, 31),  makeSystemTime(2024, 1, 0),  makeSystemTime(2024, 1, 1, 24), makeSystemTime(2024, 1, 1, 0, 60),
                              makeSystemTime(2024, 1, 1, 0, 0, 60), makeSystemTime(2024, 1, 1, 0, 0, 0, 1000)};
    for (const CivilDateTime& st : bad) {
        // A refused conversion must leave the output as it was, so 42 has to survive.
        Ticks ft = 42;
        EXPECT_FALSE(civilToTicks(st, ft)) << st.year << "-" << st.month << "-" << st.day;
        EXPECT_EQ(ft, 42);
    }
    CivilDateTime st;
    EXPECT_FALSE(ticksToCivil(-1, st));
    Ticks leapDay = 0;
    EXPECT_TRUE(civilToTicks(makeSystemTime(2024, 2, 29), leapDay));
}
