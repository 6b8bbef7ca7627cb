#pragma once
// The program's clock: the PC clock corrected by the network offset and by the zone offset,
// announced once per corrected second, on the boundary, from the thread its timer service runs
// callbacks on (the program's is the window thread's event loop). No thread of its own waits
// between the seconds.
//
// Signals (from the timer service's callbacks, queued to a receiver on another thread):
//   dateChanged(date)     the corrected date and weekday, on the first tick, on a new day and
//                         after setNetworkOffset; none from stop()
//   timeChanged(time)     the corrected time, every tick; none from stop()
//   offsetStateChanged(valid)  on every setNetworkOffset
// A tick signals the date before the time. stop() signals the time, then the date.
#include "core/time/TimeCorrection.h"
#include "core/time/AlignedTicker.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"
#include "platform/TimerService.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace velunor {

class TimeKeeper : public QObject {
    Q_OBJECT
public:
    explicit TimeKeeper(const IClock& clock = defaultClock(), const ISystemZone& zone = defaultSystemZone(),
                        ITimerService& timers = defaultTimerService(), QObject* parent = nullptr);
    // Ends the ticks without announcing anything.
    ~TimeKeeper() override;

    // Added to the PC clock; none clears it and marks it invalid. The next tick announces the
    // date again.
    void setNetworkOffset(std::optional<HundredNanoseconds> offset);
    // How far the chosen zone's time is ahead of UTC, its daylight saving already counted (as
    // StandardTime counts: UTC+8 is 480 minutes). The zone offset becomes that minus the PC's
    // standard offset. From then on the corrected time is built on the PC's standard time, so a
    // PC in daylight saving does not count its hour twice.
    void setZoneUtcOffset(std::chrono::minutes zoneUtcOffset);

    // PC local time + network offset + zone offset; none when the sum is not a valid time.
    std::optional<CivilDateTime> correctedLocalTime() const;

    // Starts the ticks unless they run; true once they run.
    bool start();
    // Ends the ticks and announces that no time is shown.
    void stop();
    // One display step; with a time given it is announced instead of the corrected time.
    void tick(const CivilDateTime* time = nullptr);

    HundredNanoseconds networkOffset() const { return networkOffset_.load(); }
    HundredNanoseconds zoneOffset() const { return zoneOffset_.load(); }
    TimeOffsets offsets() const { return {networkOffset(), zoneOffset()}; }
    bool isOffsetValid() const { return offsetValid_.load(); }
    bool isRunning() const { return running_.load(); }

signals:
    void dateChanged(std::optional<velunor::CivilDateTime> date);
    void timeChanged(std::optional<velunor::CivilDateTime> time);
    void offsetStateChanged(bool valid);

private:
    TimeCorrection correction() const;
    // None before the first day a calendar record covers.
    std::optional<LocalTime> correctedNow() const;

    const IClock& clock_;
    const ISystemZone& zone_;
    ITimerService& timers_;

    std::atomic<HundredNanoseconds> networkOffset_{HundredNanoseconds{0}};
    std::atomic<HundredNanoseconds> zoneOffset_{HundredNanoseconds{0}};
    // The PC's standard offset from UTC read by setZoneUtcOffset; none before the first call.
    static constexpr HundredNanoseconds kNoStandardOffset = HundredNanoseconds::min();
    std::atomic<HundredNanoseconds> pcStandardOffset_{kNoStandardOffset};
    std::atomic<bool> offsetValid_{false};
    std::atomic<bool> running_{false};
    // Year, month and day last announced, packed; 0 when nothing was announced.
    std::atomic<uint32_t> announcedDate_{0};

    // Calls tick() on each corrected second while the clock runs.
    std::unique_ptr<AlignedTicker> ticker_;
};

}  // namespace velunor
