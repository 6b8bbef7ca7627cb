/*
 * Holds the offsets as atomics and combines them afresh on each reading, so a changed offset shows
 * at the next tick without restarting anything. The ticker gets two callbacks into this object:
 * correctedNow to find the second boundary and tick to emit the signals. It therefore has to be
 * gone before the members those callbacks read.
 */
#include "core/time/TimeKeeper.h"

namespace velunor {
namespace {

// 5 October 2024 packs to 0x07E80A05. Month and day start at 1, so no real date packs to 0.
uint32_t packDate(const CivilDateTime& date)
{
    return uint32_t{date.year} << 16 | uint32_t{date.month} << 8 | date.day;
}

}  // namespace

TimeKeeper::TimeKeeper(const IClock& clock, const ISystemZone& zone, ITimerService& timers, QObject* parent)
    : QObject(parent), clock_(clock), zone_(zone), timers_(timers)
{
}

// The ticks end before any member they read goes.
TimeKeeper::~TimeKeeper() { ticker_.reset(); }

void TimeKeeper::setNetworkOffset(std::optional<HundredNanoseconds> offset)
{
    networkOffset_ = offset.value_or(HundredNanoseconds{0});
    offsetValid_ = offset.has_value();
    // 0 equals no packed date, so the next tick sees a change and announces the date even on the
    // same day.
    announcedDate_ = 0;
    emit offsetStateChanged(offset.has_value());
}

void TimeKeeper::setZoneUtcOffset(std::chrono::minutes zoneUtcOffset)
{
    const std::chrono::minutes pcStandardOffset{zone_.standardTime().offsetMinutes};
    pcStandardOffset_ = pcStandardOffset;
    // A zone at 480 minutes on a PC whose standard offset is 60 gives 420.
    zoneOffset_ = zoneUtcOffset - pcStandardOffset;
}

TimeCorrection TimeKeeper::correction() const
{
    TimeCorrection correction;
    // Before the first zone is set, the PC's own local time is the base.
    if (const HundredNanoseconds standardOffset = pcStandardOffset_.load(); standardOffset != kNoStandardOffset)
        correction.standardOffset = standardOffset;
    correction.offsets = offsets();
    return correction;
}

std::optional<LocalTime> TimeKeeper::correctedNow() const
{
    const LocalTime corrected = correctedTime(correction(), clock_, clock_.utcNow());
    if (corrected < kFirstCivilDay)
        return std::nullopt;
    return corrected;
}

std::optional<CivilDateTime> TimeKeeper::correctedLocalTime() const
{
    const std::optional<LocalTime> corrected = correctedNow();
    return corrected ? toCivil(*corrected) : std::nullopt;
}

void TimeKeeper::tick(const CivilDateTime* time)
{
    std::optional<CivilDateTime> now = correctedLocalTime();
    if (!now)
        return;
    if (time)
        now = *time;
    const uint32_t date = packDate(*now);
    // Storing and comparing in one atomic step lets only one of two overlapping ticks announce the
    // same new date.
    if (announcedDate_.exchange(date) != date)
        emit dateChanged(now);
    emit timeChanged(now);
}

bool TimeKeeper::start()
{
    running_ = true;
    if (ticker_)
        return true;
    ticker_ = std::make_unique<AlignedTicker>(timers_, clock_, [this] { return correctedNow(); }, [this] { tick(); });
    ticker_->start();
    return true;
}

void TimeKeeper::stop()
{
    offsetValid_ = false;
    running_ = false;
    // Returns once no tick runs or follows.
    ticker_.reset();
    // Sent after the ticker is gone, so no timer tick can follow it with a time.
    emit timeChanged(std::nullopt);
    emit dateChanged(std::nullopt);
}

}  // namespace velunor
