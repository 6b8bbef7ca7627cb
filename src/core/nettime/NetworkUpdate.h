#pragma once
// The measuring part of one network time update: query the active server list until twelve
// plausible samples are in and average them. Before any sample is trusted, several servers are
// compared (see SourceSelection) and only those that agree are used. Runs on the updater's worker
// thread, on its own copies of the server list and the settings; progress goes to the host.
#include "core/nettime/SampleBook.h"
#include "core/nettime/ServerBackoff.h"
#include "core/nettime/SntpClient.h"
#include "core/nettime/SourceReport.h"
#include "core/settings/AppSettings.h"
#include "core/settings/NtpServerList.h"
#include "platform/Clock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace velunor {

// What an update shows while it measures; called on the worker thread.
class IUpdateProgress {
public:
    virtual ~IUpdateProgress() = default;
    virtual void setProgressRange(int upper) = 0;
    virtual void setProgressPos(int pos) = 0;
    virtual void useWarningBar(bool warning) = 0;
    virtual bool isConnected() = 0;
};

class NetworkUpdate {
public:
    using Query = std::function<bool(const std::string& host, NtpReply& reply)>;

    static constexpr int kSamplesNeeded = 12;
    static constexpr int kFailuresBeforeSwitch = 5;
    static constexpr int kPauseMs = 100;
    static constexpr uint32_t kQueryTimeoutMs = 1500;
    static constexpr int kEarliestPlausibleYear = 2014;
    static constexpr double kMaxRootDistance = 1.5;  // seconds; NTP's MAXDIST
    // How many servers are compared before any is trusted (fewer when the list is shorter).
    static constexpr int kServersToCompare = 3;

    // backoff: the servers that asked us to slow down, shared by the updates.
    NetworkUpdate(IUpdateProgress& progress, NtpServerList& servers, AppSettings& settings, ServerBackoff& backoff,
                  Query query, const IClock& clock = defaultClock());

    // The averaged offset in 100 ns units; none when twelve good samples of agreeing servers
    // could not be had, when no majority of servers agreed, or when the update was told to stop.
    // The server choice is left in the settings' server index.
    std::optional<int64_t> run();
    // Makes a running update end soon (between two queries).
    void requestStop();
    bool stopRequested() const { return stopRequested_.load(); }

    // Counters of the last run, for tests and figures.
    int good() const { return good_; }
    int attempts() const { return attempts_; }
    int switches() const { return switches_; }
    // Which servers the last run used and which it found wrong.
    const SourceReport& sources() const { return sources_; }

private:
    struct ServerPosition {
        int index = -1;
        std::string name;
    };

    bool plausible(const NtpReply& reply) const;
    bool pause();
    bool mayAsk(const std::string& server, bool comparing) const;
    bool anyUnheardServerLeft() const;
    bool switchServer(bool comparing);
    void heedKissOfDeath(const std::string& server, const NtpReply& reply);
    ServerPosition position() const;
    void moveTo(const ServerPosition& position);

    IUpdateProgress& progress_;
    NtpServerList& servers_;
    AppSettings& settings_;
    Query query_;
    ServerBackoff& backoff_;
    const IClock& clock_;
    std::atomic<bool> stopRequested_{false};
    SampleBook book_;
    SourceReport sources_;
    int good_ = 0;
    int attempts_ = 0;
    int switches_ = 0;
};

}  // namespace velunor
