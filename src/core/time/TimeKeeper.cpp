#include "core/time/TimeKeeper.h"

namespace velunor {
namespace {

constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;

uint32_t packDate(const CivilDateTime& st) { return uint32_t{st.year} << 16 | uint32_t{st.month} << 8 | st.day; }

}  // namespace

TimeKeeper::TimeKeeper(const IClock& clock, const ISystemZone& zone, ITimerService& timers, QObject* parent)
    : QObject(parent), clock_(clock), zone_(zone), timers_(timers)
{
}

// The ticks end before any member they read goes.
TimeKeeper::~TimeKeeper() { ticker_.reset(); }

void TimeKeeper::setNetworkOffset(std::optional<int64_t> offset)
{
    networkOffset_ = offset.value_or(0);
    offsetValid_ = offset.has_value();
    announcedDate_ = 0;
    emit offsetStateChanged(offset.has_value());
}

void TimeKeeper::setZoneUtcOffset(std::chrono::minutes zoneUtcOffset)
{
    const int64_t pcStandardMinutes = zone_.standardTime().offsetMinutes;
    pcStandardOffset_ = pcStandardMinutes * kTicksPerMinute;
    zoneOffset_ = (zoneUtcOffset.count() - pcStandardMinutes) * kTicksPerMinute;
}

TimeCorrection TimeKeeper::correction() const
{
    TimeCorrection correction;
    // Before the first zone is set, the PC's own local time is the base.
    if (const int64_t standardOffset = pcStandardOffset_.load(); standardOffset != kNoStandardOffset)
        correction.standardOffset = standardOffset;
    correction.offsets = offsets();
    return correction;
}

std::optional<Ticks> TimeKeeper::correctedTicks() const
{
    const Ticks corrected = correctedLocalTicks(correction(), clock_, clock_.utcNow());
    if (corrected < 0)
        return std::nullopt;
    return corrected;
}

std::optional<CivilDateTime> TimeKeeper::correctedLocalTime() const
{
    const std::optional<Ticks> corrected = correctedTicks();
    CivilDateTime out;
    if (!corrected || !ticksToCivil(*corrected, out))
        return std::nullopt;
    return out;
}

void TimeKeeper::tick(const CivilDateTime* time)
{
    std::optional<CivilDateTime> now = correctedLocalTime();
    if (!now)
        return;
    if (time)
        now = *time;
    const uint32_t date = packDate(*now);
    if (announcedDate_.exchange(date) != date)
        emit dateChanged(now);
    emit timeChanged(now);
}

bool TimeKeeper::start()
{
    running_ = true;
    if (ticker_)
        return true;
    ticker_ = std::make_unique<AlignedTicker>(timers_, clock_, [this] { return correctedTicks(); }, [this] { tick(); });
    ticker_->start();
    return true;
}

void TimeKeeper::stop()
{
    offsetValid_ = false;
    running_ = false;
    // Returns once no tick runs or follows.
    ticker_.reset();
    emit timeChanged(std::nullopt);
    emit dateChanged(std::nullopt);
}

}  // namespace velunor
