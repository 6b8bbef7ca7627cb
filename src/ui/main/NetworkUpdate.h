#pragma once
// One network time update: query the active server list until twelve plausible samples are in,
// average them and hand the offset to the time keeper; fall back to the prompt when that fails.
// Runs on a worker thread; everything it shows goes through the host.
#include "app/AppSettings.h"
#include "app/NTPServerList.h"
#include "nettime/SNTPClient.h"
#include "nettime/TimeKeeper.h"
#include "platform/Clock.h"

#include <atomic>
#include <functional>
#include <string>

namespace velunor {

// What an update needs of the main window.
class IUpdateHost {
public:
    virtual ~IUpdateHost() = default;
    virtual void EnableCommands(bool enable) = 0;
    virtual void SetProgressRange(int upper) = 0;
    virtual void SetProgressPos(int pos) = 0;
    virtual void UseWarningBar(bool warning) = 0;
    virtual bool IsConnected() = 0;
    // The calibration prompt: true for OK (go on with the PC's own clock), false for Cancel.
    virtual bool AskCalibrateWithPcTime() = 0;
    virtual void SaveSettings(const tAppSettings& settings) = 0;
};

class NetworkUpdate {
public:
    using Query = std::function<bool(const std::string& host, tNtpReply& reply)>;

    static constexpr int kSamplesNeeded = 12;
    static constexpr int kFailuresBeforeSwitch = 5;
    static constexpr int kPauseMs = 100;
    static constexpr uint32_t kQueryTimeoutMs = 1500;
    static constexpr int kEarliestPlausibleYear = 2014;

    NetworkUpdate(IUpdateHost& host, CTimeKeeper& timeKeeper, NTPServerList& servers, tAppSettings& settings,
                  Query query, const IClock& clock = DefaultClock());

    // The whole update, steps 1 to 10; true when network time was measured.
    bool Run();
    // Makes a running update end soon (between two queries), without the prompt.
    void RequestStop();

    // Counters of the last run, for tests and figures.
    int Good() const { return good_; }
    int Attempts() const { return attempts_; }
    int Switches() const { return switches_; }

private:
    bool Measure(int64_t& offset);
    bool Plausible(const tNtpReply& reply) const;
    bool Pause();

    IUpdateHost& host_;
    CTimeKeeper& timeKeeper_;
    NTPServerList& servers_;
    tAppSettings& settings_;
    Query query_;
    const IClock& clock_;
    std::atomic<bool> stopRequested_{false};
    int good_ = 0;
    int attempts_ = 0;
    int switches_ = 0;
};

}  // namespace velunor
