/*
 * Checks the conversion between calendar fields and counts of 100 ns from the Unix epoch, in both
 * directions and for local and UTC time alike. A few known instants fix the epoch, the unit and
 * the weekday numbering. A walk through six centuries then shows that each day follows the one
 * before, with month lengths taken from std::chrono and not from the code under test. The last
 * test sets the limits: fields or instants outside them give an empty result and are not carried
 * over into a neighbouring date.
 */
#include "platform/CivilTime.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace velunor;

using velunor::test::makeCivil;

namespace {

// The count of a time point of a record, from the Unix epoch.
int64_t sinceEpoch(const CivilDateTime& civil)
{
    const std::optional<LocalTime> time = localTimeOf(civil);
    EXPECT_TRUE(time) << civil.year << "-" << civil.month << "-" << civil.day;
    // A refused record is reported above and then counts as 0, so that the test can go on without
    // reading an empty optional.
    return time.value_or(LocalTime{}).time_since_epoch().count();
}

int daysInMonth(int year, int month)
{
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{year}, month_day_last{std::chrono::month(static_cast<unsigned>(month))}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

}  // namespace

TEST(CivilTime, KnownInstantsAndWeekdays)
{
    struct Case {
        CivilDateTime civil;
        int64_t sinceEpoch;  // 100 ns
        int dayOfWeek;
    };
    // The first value is 134,774 days before the epoch, times 864,000,000,000 units a day.
    // Weekdays count from Sunday as 0.
    const Case cases[] = {
        {makeCivil(1601, 1, 1), -116'444'736'000'000'000, 1},                    // a Monday
        {makeCivil(1970, 1, 1), 0, 4},                                           // a Thursday
        {makeCivil(1900, 3, 1), -22'038'912'000'000'000, 4},                     // 1900 is no leap year
        {makeCivil(2000, 2, 29, 12, 34, 56, 789), 9'518'276'967'890'000, 2},     // 2000 is one
        {makeCivil(2026, 12, 15, 23, 59, 59, 999), 17'973'791'999'990'000, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sinceEpoch(c.civil), c.sinceEpoch) << c.civil.year;
        CivilDateTime expected = c.civil;
        // toCivil works out the weekday from the instant, so the expected record needs it before
        // the two are compared.
        expected.dayOfWeek = static_cast<uint16_t>(c.dayOfWeek);
        EXPECT_EQ(toCivil(LocalTime{HundredNanoseconds{c.sinceEpoch}}), expected) << c.civil.year;
        EXPECT_EQ(toCivil(UtcTime{HundredNanoseconds{c.sinceEpoch}}), expected) << c.civil.year;
        EXPECT_EQ(utcTimeOf(c.civil), UtcTime{HundredNanoseconds{c.sinceEpoch}}) << c.civil.year;
    }
}

TEST(CivilTime, RoundTripsEveryDayFrom1601To2200)
{
    std::optional<LocalTime> previous;
    // 1 January 1601 was a Monday. From there the weekday is only counted on, from 6 back to 0,
    // independently of the conversion.
    int dayOfWeek = 1;
    for (int year = 1601; year <= 2200; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysInMonth(year, month); ++day) {
                const CivilDateTime civil = makeCivil(year, month, day, 13, 7, 9, 250);
                const std::optional<LocalTime> time = localTimeOf(civil);
                ASSERT_TRUE(time);
                if (previous) {
                    // One day exactly between neighbours rules out a skipped or doubled date at
                    // month ends and leap days. ASSERT stops at the first bad day, where some
                    // 219,000 could otherwise report.
                    ASSERT_EQ(*time - *previous, std::chrono::days{1}) << year << "-" << month << "-" << day;
                }
                previous = time;
                CivilDateTime expected = civil;
                expected.dayOfWeek = static_cast<uint16_t>(dayOfWeek);
                ASSERT_EQ(toCivil(*time), expected) << year << "-" << month << "-" << day;
                dayOfWeek = (dayOfWeek + 1) % 7;
            }
        }
    }
}

TEST(CivilTime, RefusesFieldsOutOfRange)
{
    // Each record breaks one limit by the smallest step, such as hour 24, second 60 or 29 February
    // in 1900.
    const CivilDateTime bad[] = {makeCivil(1600, 12, 31), makeCivil(1900, 2, 29), makeCivil(2023, 2, 29), makeCivil(2024, 13, 1),
                              makeCivil(2024, 4, 31),  makeCivil(2024, 1, 0),  makeCivil(2024, 1, 1, 24), makeCivil(2024, 1, 1, 0, 60),
                              makeCivil(2024, 1, 1, 0, 0, 60), makeCivil(2024, 1, 1, 0, 0, 0, 1000)};
    for (const CivilDateTime& civil : bad) {
        EXPECT_FALSE(localTimeOf(civil)) << civil.year << "-" << civil.month << "-" << civil.day;
        EXPECT_FALSE(utcTimeOf(civil)) << civil.year << "-" << civil.month << "-" << civil.day;
    }
    EXPECT_FALSE(localTimeOf(makeCivil(30828, 1, 1)));
    // The range ends are checked from the instant's side too: one unit before the first day, and
    // the first moment of 30828. The last millisecond of 30827 is still accepted.
    EXPECT_FALSE(toCivil(LocalTime{kFirstCivilDay} - HundredNanoseconds{1}));
    EXPECT_FALSE(toCivil(LocalTime{std::chrono::local_days{std::chrono::year{30828} / 1 / 1}}));
    EXPECT_TRUE(localTimeOf(makeCivil(2024, 2, 29)));
    EXPECT_TRUE(localTimeOf(makeCivil(30827, 12, 31, 23, 59, 59, 999)));
}
