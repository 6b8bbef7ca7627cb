#pragma once
// The program's time, without widgets: the time keeper, the network updates (at start, on the
// Update command, every hour and after the system clock was set), the prompt a failed update
// asks for, and the frames a calibration sends. It is the one writer of the time keeper. The
// window only shows what it is told here, by value, and binds its commands to what is possible.
#include "core/nettime/NetworkTimeUpdater.h"
#include "core/nettime/SntpClient.h"
#include "core/session/DisplayedTime.h"
#include "core/settings/SettingsStore.h"
#include "core/nts/NtsAsker.h"
#include "core/signal/SignalEmitter.h"
#include "core/time/TimeKeeper.h"
#include "platform/Clock.h"
#include "platform/EventLoopTimerService.h"
#include "platform/SystemZone.h"
#include "platform/TimeChangeWatcher.h"
#include "platform/TimerService.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace velunor {

// What the program's time takes from the system; tests hand it fixed parts.
struct TimeServices {
    const IClock& clock = defaultClock();
    const ISystemZone& zone = defaultSystemZone();
    // The emission's steps; the clock's ticks run on the session's own thread instead.
    ITimerService& timers = defaultTimerService();
    IClockSetNotice* clockSet = &defaultClockSetNotice();
    std::function<bool()> isConnected;  // empty: the platform's connectivity test
    uint16_t ntpPort = kNtpPort;
    std::chrono::milliseconds updateInterval = std::chrono::hours(1);
    // Whom key establishment trusts (the system's store unless a test names an authority), and
    // where it is asked.
    TlsTrust ntsTrust{};
    uint16_t ntsKePort = kNtsKePort;
};

// Which commands may run now.
struct PossibleCommands {
    bool calibrate = false;    // a frame of the shown time
    bool uncorrected = false;  // a frame of the PC clock's time, and the hand frame
    bool update = false;
    friend bool operator==(const PossibleCommands&, const PossibleCommands&) = default;
};

class TimeSession : public QObject {
    Q_OBJECT
public:
    TimeSession(SettingsStore& settings, TimeServices services = {}, QObject* parent = nullptr);
    // Ends every worker it runs (update, ticks, clock-set watcher).
    ~TimeSession() override;

    // Takes the settings store's current values: zone, daylight saving and servers. While an
    // update runs they wait for its end (it runs on its own copy of the server list);
    // settingsApplied() tells when they are taken.
    void applySettings();
    // The first update, then one every hour and one whenever the system clock is set.
    void start();
    // The Update command: the settings, an update, and no time shown until it ends.
    void updateNow();
    // An update unless one runs; false when none was started.
    bool startUpdate();
    // The answer to promptNeeded(): true runs the clock on the PC's own time, false stops it.
    void answerPrompt(bool useComputerTime);
    // Stops and joins every worker; nothing more is signalled.
    void shutdown();

    // A frame of the time shown; of the PC clock's own time in the chosen zone (uncorrected); or
    // the hand frame for hands showing `hands`.
    EmissionRequest calibrationRequest() const;
    EmissionRequest uncorrectedRequest() const;
    EmissionRequest handFrameRequest(HandPositions hands) const;
    // The signal panel started or ended a frame.
    void setFrameRunning(bool running);

    const DisplayedTime& shown() const { return shown_; }
    PossibleCommands commands() const { return commands_; }
    const AppSettings& settings() const { return applied_; }
    bool isUpdating() const { return updater_.isRunning(); }
    const TimeKeeper& timeKeeper() const { return timeKeeper_; }

signals:
    // What the window shows changed: a tick, a new date, the time source, a stopped clock.
    void shownChanged(const velunor::DisplayedTime& shown);
    void commandsChanged(velunor::PossibleCommands commands);
    void settingsApplied(const velunor::AppSettings& settings);
    void updateStarted();
    void progressRangeChanged(int upper);
    void progressChanged(int position);
    void warningChanged(bool warning);
    // A failed update asks whether to go on with the PC's own clock: answerPrompt().
    void promptNeeded();
    void updateFinished();

private:
    void connectParts();
    void refreshCommands();
    void showDate(const std::optional<CivilDateTime>& date);
    void showTime(const std::optional<CivilDateTime>& time);
    void showOffsetState(bool valid);
    void onUpdateFinished(const UpdateResult& result);
    void onClockSet();

    SettingsStore& settingsStore_;
    TimeServices services_;
    // The tick ends in a repaint on this thread: timed from its own event loop, it wakes this
    // thread alone.
    EventLoopTimerService tickTimers_;
    TimeKeeper timeKeeper_;
    NtsAsker ntsAsker_;  // outlives the updater's worker, which uses it
    NetworkTimeUpdater updater_;
    QTimer updateTimer_;

    AppSettings applied_;
    int appliedZoneRow_ = 0;
    bool settingsTaken_ = false;
    // What waits for the running update's end: the settings it was not to see, and another update
    // after a clock set.
    struct AfterUpdate {
        bool applySettings = false;
        bool update = false;
    } afterUpdate_;
    bool frameRunning_ = false;
    bool shutDown_ = false;
    DisplayedTime shown_;
    PossibleCommands commands_;
};

}  // namespace velunor
