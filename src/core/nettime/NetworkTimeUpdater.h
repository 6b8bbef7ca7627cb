#pragma once
// Runs network time updates: one at a time, on a worker thread that reports its progress by
// queued signals and never touches the window. When the measurement fails it asks, through
// promptNeeded(), whether to go on with the PC's own clock, and waits for answerPrompt() without
// blocking anybody. The outcome goes to the time keeper; finished() hands the result to the
// owner of the settings.
//
//   started() -> progressRangeChanged/progressChanged/warningChanged... -> [promptNeeded()] ->
//   finished(result)
#include "core/nettime/HostLookup.h"
#include "core/nettime/NetworkUpdate.h"
#include "core/nettime/ServerBackoff.h"
#include "core/nettime/SourceReport.h"
#include "core/nettime/SntpClient.h"
#include "core/settings/AppSettings.h"
#include "core/settings/NtpServerList.h"
#include "core/settings/SettingsStore.h"
#include "core/time/TimeKeeper.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace velunor {

struct UpdateResult {
    bool measured = false;  // false: the user answered the prompt
    UpdateFindings findings;
    SourceReport sources;   // which servers agreed, and which did not
};

class NetworkTimeUpdater : public QObject, private IUpdateProgress {
    Q_OBJECT
public:
    // query: how one source is asked; empty for the real client on the given port. isConnected:
    // empty for the platform's test. resolver: a host name's addresses (the system's lookup,
    // each bounded by the query time-out).
    NetworkTimeUpdater(TimeKeeper& timeKeeper, const ISystemZone& zone, const IClock& clock,
                       std::function<bool()> isConnected = {}, uint16_t ntpPort = kNtpPort,
                       NetworkUpdate::Query query = {}, HostResolver resolver = resolveHost, QObject* parent = nullptr);
    // Stops a running update first (see stop()).
    ~NetworkTimeUpdater() override;

    // How a server marked for Network Time Security is asked (see NtsAsker); without one such a
    // server fails. Set before the first update.
    using AuthenticatedQuery = std::function<bool(const TimeSource& source, NtpReply& reply, const Cancellation* cancel)>;
    void setAuthenticatedQuery(AuthenticatedQuery query) { authenticatedQuery_ = std::move(query); }

    // Rebuilds the server list from the settings: the current server is the one their server
    // index names, or stays when it names none. Refused (false) while an update runs.
    bool configure(const AppSettings& settings);
    // The current server from the settings' server index (the fallback server when it has none).
    void selectServer();
    // Starts an update with these settings unless one runs (or waits for its prompt's answer).
    bool start();
    // The answer to promptNeeded(): true goes on with the PC's own clock, false stops the clock.
    void answerPrompt(bool useComputerTime);
    // Ends a running update within a few milliseconds: the query in flight is interrupted and the
    // worker joined. Nothing more is signalled.
    void stop();

    bool isRunning() const { return state_ != State::Idle; }
    bool isAwaitingAnswer() const { return state_ == State::AwaitingAnswer; }
    const NtpServerList& servers() const { return servers_; }

signals:
    void started();
    void progressRangeChanged(int upper);
    void progressChanged(int position);
    void warningChanged(bool warning);
    void promptNeeded();
    void finished(velunor::UpdateResult result);

private:
    enum class State { Idle, Measuring, AwaitingAnswer, Stopped };

    void onWorkerEnded(int run, std::optional<int64_t> offset);
    void finish(bool measured);

    // Progress, on the worker thread.
    void setProgressRange(int upper) override { emit progressRangeChanged(upper); }
    void setProgressPos(int pos) override { emit progressChanged(pos); }
    void useWarningBar(bool warning) override { emit warningChanged(warning); }
    bool isConnected() override;

    TimeKeeper& timeKeeper_;
    const ISystemZone& zone_;
    const IClock& clock_;
    std::function<bool()> isConnected_;
    uint16_t ntpPort_;
    NetworkUpdate::Query query_;
    AuthenticatedQuery authenticatedQuery_;
    HostResolver resolver_;
    SntpClient sntp_;
    ServerBackoff backoff_;  // outlives the updates, so a RATE is heeded by the next one too

    AppSettings settings_;  // the worker's copy while it runs
    NtpServerList servers_;
    State state_ = State::Idle;
    int run_ = 0;  // counts the updates started, so a late report of a stopped one is known
    std::unique_ptr<Cancellation> cancellation_;
    std::unique_ptr<NetworkUpdate> update_;
    std::thread worker_;
};

}  // namespace velunor
