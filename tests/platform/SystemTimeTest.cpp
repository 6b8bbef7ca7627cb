#include "platform/SystemTime.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace velunor;

using velunor::test::MakeSystemTime;

TEST(SystemTime, KnownInstantsAndWeekdays)
{
    struct Case {
        SYSTEMTIME st;
        FILETIME ticks;
        int dayOfWeek;
    };
    const Case cases[] = {
        {MakeSystemTime(1601, 1, 1), 0, 1},                                           // a Monday
        {MakeSystemTime(1970, 1, 1), kUnixEpochTicks, 4},                             // a Thursday
        {MakeSystemTime(1900, 3, 1), 94'405'824'000'000'000, 4},                      // 1900 is no leap year
        {MakeSystemTime(2000, 2, 29, 12, 34, 56, 789), 125'963'012'967'890'000, 2},  // 2000 is one
        {MakeSystemTime(2026, 12, 15, 23, 59, 59, 999), 134'418'527'999'990'000, 2},
    };
    for (const Case& c : cases) {
        FILETIME ft = -1;
        ASSERT_TRUE(SystemTimeToFileTime(c.st, ft));
        EXPECT_EQ(ft, c.ticks) << c.st.wYear;
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(ft, back));
        SYSTEMTIME expected = c.st;
        expected.wDayOfWeek = static_cast<uint16_t>(c.dayOfWeek);
        EXPECT_EQ(back, expected) << c.st.wYear;
    }
}

TEST(SystemTime, RoundTripsEveryDayFrom1601To2200)
{
    FILETIME previous = -1;
    int dayOfWeek = 1;
    for (int year = 1601; year <= 2200; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(year, static_cast<unsigned>(month)); ++day) {
                const SYSTEMTIME st = MakeSystemTime(year, month, day, 13, 7, 9, 250);
                FILETIME ft = 0;
                ASSERT_TRUE(SystemTimeToFileTime(st, ft));
                if (previous >= 0) {
                    ASSERT_EQ(ft - previous, kTicksPerDay) << year << "-" << month << "-" << day;
                }
                previous = ft;
                SYSTEMTIME back;
                ASSERT_TRUE(FileTimeToSystemTime(ft, back));
                SYSTEMTIME expected = st;
                expected.wDayOfWeek = static_cast<uint16_t>(dayOfWeek);
                ASSERT_EQ(back, expected) << year << "-" << month << "-" << day;
                dayOfWeek = (dayOfWeek + 1) % 7;
            }
        }
    }
}

TEST(SystemTime, RefusesFieldsOutOfRange)
{
    const SYSTEMTIME bad[] = {MakeSystemTime(1600, 12, 31), MakeSystemTime(1900, 2, 29), MakeSystemTime(2023, 2, 29), MakeSystemTime(2024, 13, 1),
                              MakeSystemTime(2024, 4, 31),  MakeSystemTime(2024, 1, 0),  MakeSystemTime(2024, 1, 1, 24), MakeSystemTime(2024, 1, 1, 0, 60),
                              MakeSystemTime(2024, 1, 1, 0, 0, 60), MakeSystemTime(2024, 1, 1, 0, 0, 0, 1000)};
    for (const SYSTEMTIME& st : bad) {
        FILETIME ft = 42;
        EXPECT_FALSE(SystemTimeToFileTime(st, ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
        EXPECT_EQ(ft, 42);
    }
    SYSTEMTIME st;
    EXPECT_FALSE(FileTimeToSystemTime(-1, st));
    FILETIME leapDay = 0;
    EXPECT_TRUE(SystemTimeToFileTime(MakeSystemTime(2024, 2, 29), leapDay));
}
