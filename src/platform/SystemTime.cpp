/*
 * Converts between calendar fields and 100 ns ticks by way of whole day numbers. The two private
 * helpers count days from 1970, and kDays1601To1970 moves that origin to 1601. civilToTicks checks
 * its fields before computing, while ticksToCivil splits off the days and derives the time from
 * the rest.
 */
#include "platform/SystemTime.h"

namespace velunor {
namespace {

// Days from 1970-01-01 (H. Hinnant's days_from_civil).
constexpr int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1601-01-01 gives y 1600, era 4, yoe 0 and doy 306, so 584388 + 306 - 719468 = -134774 days.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March: 0 is March, 10 is January.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

// Known at compile time, so tables built from dates in other files never see it unset.
constexpr int64_t kDays1601To1970 = -daysFromCivil(1601, 1, 1);

}  // namespace

int64_t daysSince1601(int year, unsigned month, unsigned day)
{
    return daysFromCivil(year, month, day) + kDays1601To1970;
}

int daysInMonth(int year, unsigned month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool civilToTicks(const CivilDateTime& st, Ticks& ft)
{
    // From 1601 on the count is never negative, and the upper year keeps it within 64 bits.
    if (st.year < 1601 || st.year > 30827 || st.month < 1 || st.month > 12 || st.day < 1 ||
        st.day > daysInMonth(st.year, st.month) || st.hour > 23 || st.minute > 59 ||
        st.second > 59 || st.millisecond > 999)
        return false;
    const int64_t days = daysSince1601(st.year, st.month, st.day);
    const int64_t seconds = ((days * 24 + st.hour) * 60 + st.minute) * 60 + st.second;
    ft = seconds * kTicksPerSecond + st.millisecond * kTicksPerMillisecond;
    return true;
}

bool ticksToCivil(Ticks ft, CivilDateTime& st)
{
    if (ft < 0)
        return false;
    const int64_t days = ft / kTicksPerDay;
    const int64_t rest = ft % kTicksPerDay;
    int64_t year = 0;
    unsigned month = 0, day = 0;
    civilFromDays(days - kDays1601To1970, year, month, day);
    // The largest tick counts reach into year 30828; st is left untouched on failure.
    if (year > 30827)
        return false;
    st.year = static_cast<uint16_t>(year);
    st.month = static_cast<uint16_t>(month);
    st.day = static_cast<uint16_t>(day);
    st.dayOfWeek = static_cast<uint16_t>((days + 1) % 7);  // 1601-01-01 was a Monday
    st.hour = static_cast<uint16_t>(rest / (3600 * kTicksPerSecond));
    st.minute = static_cast<uint16_t>(rest / (60 * kTicksPerSecond) % 60);
    st.second = static_cast<uint16_t>(rest / kTicksPerSecond % 60);
    // What is below a millisecond is dropped: 12,345 ticks give 1 ms, so converting back can yield
    // a smaller count.
    st.millisecond = static_cast<uint16_t>(rest / kTicksPerMillisecond % 1000);
    return true;
}

}  // namespace velunor
