#include "core/session/TimeSession.h"

#include "core/zones/TimeZoneTable.h"

#include <utility>

namespace velunor {

TimeSession::TimeSession(SettingsStore& settings, TimeServices services, QObject* parent)
    : QObject(parent),
      settingsStore_(settings),
      services_(std::move(services)),
      timeKeeper_(services_.clock, services_.zone, tickTimers_),
      ntsAsker_(services_.ntsTrust, services_.clock, services_.ntsKePort),
      updater_(timeKeeper_, services_.zone, services_.clock, services_.isConnected, services_.ntpPort)
{
    updater_.setAuthenticatedQuery([this](const TimeSource& source, NtpReply& reply, const Cancellation* cancel) {
        return ntsAsker_.ask(source, reply, NetworkUpdate::kQueryTimeoutMs, cancel);
    });
    connectParts();
}

TimeSession::~TimeSession() { shutdown(); }

// The updater's worker signals from its own thread; the connections queue its signals to this
// object's thread, where the time keeper ticks.
void TimeSession::connectParts()
{
    connect(&timeKeeper_, &TimeKeeper::dateChanged, this, &TimeSession::showDate);
    connect(&timeKeeper_, &TimeKeeper::timeChanged, this, &TimeSession::showTime);
    connect(&timeKeeper_, &TimeKeeper::offsetStateChanged, this, &TimeSession::showOffsetState);

    connect(&updater_, &NetworkTimeUpdater::started, this, [this] {
        refreshCommands();
        emit updateStarted();
    });
    connect(&updater_, &NetworkTimeUpdater::progressRangeChanged, this, &TimeSession::progressRangeChanged);
    connect(&updater_, &NetworkTimeUpdater::progressChanged, this, &TimeSession::progressChanged);
    connect(&updater_, &NetworkTimeUpdater::warningChanged, this, &TimeSession::warningChanged);
    connect(&updater_, &NetworkTimeUpdater::promptNeeded, this, &TimeSession::promptNeeded);
    connect(&updater_, &NetworkTimeUpdater::finished, this, &TimeSession::onUpdateFinished);

    updateTimer_.setInterval(services_.updateInterval);
    connect(&updateTimer_, &QTimer::timeout, this, [this] { startUpdate(); });
}

void TimeSession::applySettings()
{
    if (updater_.isRunning()) {
        afterUpdate_.applySettings = true;
        return;
    }
    const AppSettings fresh = settingsStore_.values();
    const bool zoneChanged = !settingsTaken_ || fresh.zoneRow != applied_.zoneRow || fresh.dst != applied_.dst ||
                             fresh.zoneUnset != applied_.zoneUnset;
    applied_ = fresh;
    if (zoneChanged) {
        appliedZoneRow_ = validOrDetectedZoneRow(fresh.zoneRow, fresh.zoneUnset, services_.zone);
        timeKeeper_.setZoneUtcOffset(zoneUtcOffset(appliedZoneRow_, fresh.dst));
    }
    AppSettings forUpdate = fresh;
    forUpdate.zoneRow = appliedZoneRow_;
    updater_.configure(forUpdate);
    settingsTaken_ = true;
    emit settingsApplied(applied_);
}

void TimeSession::start()
{
    updater_.selectServer();
    timeKeeper_.setNetworkOffset(std::nullopt);
    timeKeeper_.stop();
    refreshCommands();
    updateNow();
    updateTimer_.start();
    services_.clockSet->start(
        [this] { QMetaObject::invokeMethod(this, &TimeSession::onClockSet, Qt::QueuedConnection); });
}

void TimeSession::updateNow()
{
    if (shutDown_ || updater_.isRunning())
        return;
    applySettings();
    startUpdate();
    timeKeeper_.stop();
}

bool TimeSession::startUpdate()
{
    if (shutDown_ || updater_.isRunning())
        return false;
    applySettings();
    return updater_.start();
}

void TimeSession::answerPrompt(bool useComputerTime) { updater_.answerPrompt(useComputerTime); }

void TimeSession::onUpdateFinished(const UpdateResult& result)
{
    refreshCommands();
    settingsStore_.mergeUpdateFindings(result.findings);
    shown_.sources = result.sources;
    shown_.clockStopped = !timeKeeper_.isRunning();
    emit shownChanged(shown_);
    emit updateFinished();
    if (std::exchange(afterUpdate_.applySettings, false)) {
        applySettings();
    }
    // The clock was set during the update: its samples were taken against the old clock.
    if (std::exchange(afterUpdate_.update, false)) {
        updateNow();
    }
}

void TimeSession::onClockSet()
{
    if (shutDown_)
        return;
    timeKeeper_.setNetworkOffset(std::nullopt);
    timeKeeper_.start();
    if (updater_.isRunning())
        afterUpdate_.update = true;
    else
        updateNow();
}

// Every worker ends before the members it uses go: the clock watcher, the update (its query
// interrupted) and the ticks. What they queued before finds the session shut down.
void TimeSession::shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    services_.clockSet->stop();
    updateTimer_.stop();
    updater_.stop();
    timeKeeper_.stop();
}

// ---- what the window shows ----------------------------------------------------------------------

// A tick queued before the clock stopped still arrives: a stopped clock shows dashes.
void TimeSession::showDate(const std::optional<CivilDateTime>& date)
{
    shown_.date = timeKeeper_.isRunning() ? date : std::nullopt;
    emit shownChanged(shown_);
}

void TimeSession::showTime(const std::optional<CivilDateTime>& time)
{
    shown_.time = timeKeeper_.isRunning() ? time : std::nullopt;
    if (shown_.time)
        shown_.clockStopped = false;
    emit shownChanged(shown_);
}

void TimeSession::showOffsetState(bool valid)
{
    if (valid == shown_.networkTime)
        return;
    shown_.networkTime = valid;
    emit shownChanged(shown_);
}

// ---- commands and frames ------------------------------------------------------------------------

// Update and Calibrate wait while an update or a frame runs; Calibrate needs a running clock.
void TimeSession::refreshCommands()
{
    const bool idle = !updater_.isRunning() && !frameRunning_;
    const PossibleCommands now{.calibrate = idle && timeKeeper_.isRunning(), .uncorrected = idle, .update = idle};
    if (now == commands_)
        return;
    commands_ = now;
    emit commandsChanged(commands_);
}

void TimeSession::setFrameRunning(bool running)
{
    frameRunning_ = running;
    refreshCommands();
}

// The frame carries the time the window shows: the chosen zone's time, corrected by the network
// while the offset is valid, and marked uncorrected while the clock runs on the PC's own time.
EmissionRequest TimeSession::calibrationRequest() const
{
    EmissionRequest request;
    request.dst = applied_.dst;
    request.zoneRow = appliedZoneRow_;
    request.zoneOffset = timeKeeper_.zoneOffset();
    if (timeKeeper_.isOffsetValid())
        request.networkOffset = timeKeeper_.networkOffset();
    return request;
}

EmissionRequest TimeSession::uncorrectedRequest() const
{
    EmissionRequest request = calibrationRequest();
    request.networkOffset.reset();
    return request;
}

EmissionRequest TimeSession::handFrameRequest(HandPositions hands) const
{
    EmissionRequest request = calibrationRequest();
    request.handFrame = true;
    request.hands = hands;
    return request;
}

}  // namespace velunor
