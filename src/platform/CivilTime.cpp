/*
 * Converts between time points and calendar records. Local and UTC times share the same arithmetic
 * on a plain count since the epoch, and the public overloads only unwrap and rewrap the count, so
 * the two kinds of time stay distinct types for callers. Both directions refuse dates outside the
 * same span of years.
 */
#include "platform/CivilTime.h"

namespace velunor {
namespace {

using namespace std::chrono;

// UTC and local time points count alike from the same epoch; the record needs only the count.
std::optional<CivilDateTime> civilOf(HundredNanoseconds sinceEpoch)
{
    const LocalTime time{sinceEpoch};
    if (time < kFirstCivilDay)
        return std::nullopt;
    // floor, not a cast, because counts before 1970 are negative: one hour before the epoch must
    // give 31 December 1969 at 23:00, while truncation towards zero would give 1 January and a
    // negative time of day.
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    if (date.year() > kLastCivilYear)
        return std::nullopt;
    const hh_mm_ss<milliseconds> timeOfDay{floor<milliseconds>(time - day)};
    CivilDateTime civil;
    civil.year = static_cast<uint16_t>(static_cast<int>(date.year()));
    civil.month = static_cast<uint16_t>(static_cast<unsigned>(date.month()));
    civil.day = static_cast<uint16_t>(static_cast<unsigned>(date.day()));
    civil.dayOfWeek = static_cast<uint16_t>(weekday{day}.c_encoding());
    civil.hour = static_cast<uint16_t>(timeOfDay.hours().count());
    civil.minute = static_cast<uint16_t>(timeOfDay.minutes().count());
    civil.second = static_cast<uint16_t>(timeOfDay.seconds().count());
    civil.millisecond = static_cast<uint16_t>(timeOfDay.subseconds().count());
    return civil;
}

std::optional<HundredNanoseconds> sinceEpochOf(const CivilDateTime& civil)
{
    const year_month_day date{year{civil.year}, month{civil.month}, day{civil.day}};
    // ok() comes first because only a real date, not 30 February, has a defined day count. Second
    // 60 is refused, so a leap second has no time point.
    if (!date.ok() || local_days{date} < kFirstCivilDay || date.year() > kLastCivilYear || civil.hour > 23 ||
        civil.minute > 59 || civil.second > 59 || civil.millisecond > 999)
        return std::nullopt;
    return (local_days{date} + hours{civil.hour} + minutes{civil.minute} + seconds{civil.second} +
            milliseconds{civil.millisecond})
        .time_since_epoch();
}

}  // namespace

std::optional<CivilDateTime> toCivil(LocalTime time) { return civilOf(time.time_since_epoch()); }
std::optional<CivilDateTime> toCivil(UtcTime time) { return civilOf(time.time_since_epoch()); }

std::optional<LocalTime> localTimeOf(const CivilDateTime& civil)
{
    const std::optional<HundredNanoseconds> sinceEpoch = sinceEpochOf(civil);
    return sinceEpoch ? std::optional(LocalTime{*sinceEpoch}) : std::nullopt;
}

std::optional<UtcTime> utcTimeOf(const CivilDateTime& civil)
{
    const std::optional<HundredNanoseconds> sinceEpoch = sinceEpochOf(civil);
    return sinceEpoch ? std::optional(UtcTime{*sinceEpoch}) : std::nullopt;
}

}  // namespace velunor
