#pragma once
// The measuring part of one network time update: query the active server list until twelve
// plausible samples are in and average them. Runs on the updater's worker thread, on its own
// copies of the server list and the settings; progress goes to the host.
#include "core/nettime/SntpClient.h"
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

    NetworkUpdate(IUpdateProgress& progress, NtpServerList& servers, AppSettings& settings, Query query,
                  const IClock& clock = defaultClock());

    // The averaged offset in 100 ns units; none when twelve good samples could not be had or the
    // update was told to stop. The server choice is left in the settings' server index.
    std::optional<int64_t> run();
    // Makes a running update end soon (between two queries).
    void requestStop();
    bool stopRequested() const { return stopRequested_.load(); }

    // Counters of the last run, for tests and figures.
    int good() const { return good_; }
    int attempts() const { return attempts_; }
    int switches() const { return switches_; }

private:
    bool plausible(const NtpReply& reply) const;
    bool pause();

    IUpdateProgress& progress_;
    NtpServerList& servers_;
    AppSettings& settings_;
    Query query_;
    const IClock& clock_;
    std::atomic<bool> stopRequested_{false};
    int good_ = 0;
    int attempts_ = 0;
    int switches_ = 0;
};

}  // namespace velunor
