#pragma once
// The measuring part of one network time update: query the sources of the active server list
// (see SourceWalk) until twelve plausible samples are in (on a jittery link, on past them until
// the estimate is tight), and combine them (see ClockFilter).
// Before any sample is trusted, several servers are compared (see SourceSelection) and only
// those that agree are used. Runs on the updater's worker thread, on its own copies of the
// server list and the settings; progress goes to the host.
#include "core/nettime/HostLookup.h"
#include "core/nettime/SampleBook.h"
#include "core/nettime/ServerBackoff.h"
#include "core/nettime/SntpClient.h"
#include "core/nettime/SourceReport.h"
#include "core/nettime/SourceWalk.h"
#include "core/nettime/TimeSource.h"
#include "core/settings/AppSettings.h"
#include "core/settings/NtpServerList.h"
#include "platform/Clock.h"
#include "platform/Connectivity.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velunor {

// What an update shows while it measures; called on the worker thread.
class IUpdateProgress {
public:
    virtual ~IUpdateProgress() = default;
    virtual void setProgressRange(int upper) = 0;
    virtual void setProgressPos(int pos) = 0;
    virtual void useWarningBar(bool warning) = 0;
    // Whether the PC has a route out; without one only servers that need none are asked.
    virtual bool isConnected() = 0;
};

class NetworkUpdate {
public:
    // How one source is asked: one exchange with its current address.
    using Query = std::function<bool(const TimeSource& source, NtpReply& reply)>;

    static constexpr int kSamplesNeeded = 12;
    static constexpr int kFailuresBeforeSwitch = 5;
    static constexpr int kPauseMs = 100;
    // Servers that limit their rate let a client send this many packets in a burst; asking on past
    // twelve samples sends no server more than this in one update.
    static constexpr int kBurstPackets = 8;
    static constexpr uint32_t kQueryTimeoutMs = 1500;
    static constexpr int kEarliestPlausibleYear = 2014;
    static constexpr double kMaxRootDistance = 1.5;  // seconds; NTP's MAXDIST
    // How many distinct servers are compared before any is trusted (all when there are fewer).
    static constexpr int kServersToCompare = 5;

    // backoff: the servers that asked us to slow down, shared by the updates. lookup: a host
    // name to its addresses.
    NetworkUpdate(IUpdateProgress& progress, NtpServerList& servers, AppSettings& settings, ServerBackoff& backoff,
                  Query query, HostResolver lookup, const IClock& clock = defaultClock());

    // The combined offset in 100 ns units; none when twelve good samples of agreeing servers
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
    bool plausible(const NtpReply& reply) const;
    bool pause(int ms);
    bool ask(int source, const std::optional<Agreement>& agreement);
    void askOnWhileJittery(const Agreement& agreement, int& progress, int& total);
    int queriesTo(int source) const;
    bool mayAsk(int source, bool comparing) const;
    bool needsNoRoute(const NetAddress& address) const;
    bool anyUnheardSourceLeft() const;
    bool switchSource(bool comparing);
    void heedKissOfDeath(int source, const NtpReply& reply);
    size_t minimumAgreeing() const;
    bool requiresAuthentication() const;

    IUpdateProgress& progress_;
    NtpServerList& servers_;
    AppSettings& settings_;
    Query query_;
    ServerBackoff& backoff_;
    const IClock& clock_;
    std::atomic<bool> stopRequested_{false};
    std::mutex stopMutex_;  // with stopped_: the pause ends at once on a stop
    std::condition_variable stopped_;
    SourceWalk walk_;
    bool connected_ = true;
    std::vector<InterfaceAddress> interfaces_;  // read when there is no route out
    SampleBook book_;
    std::map<int, int> queries_;  // packets sent to each source in this update
    SourceReport sources_;
    int good_ = 0;
    int attempts_ = 0;
    int switches_ = 0;
};

}  // namespace velunor
