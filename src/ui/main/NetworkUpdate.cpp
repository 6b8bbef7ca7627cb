/*
 * Samples NTP servers, averages the clock offsets they report and hands the mean to the time
 * keeper. Run resets the counters and lets Measure do the querying; Plausible screens the replies
 * and Pause spaces them out. Good samples add up across server switches. The stop flag is atomic,
 * so another thread may set it, and Run does not clear it.
 */
#include "ui/main/NetworkUpdate.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace velunor {

NetworkUpdate::NetworkUpdate(IUpdateHost& host, CTimeKeeper& timeKeeper, NTPServerList& servers,
                             tAppSettings& settings, Query query, const IClock& clock)
    : host_(host), timeKeeper_(timeKeeper), servers_(servers), settings_(settings), query_(std::move(query)),
      clock_(clock)
{
}

void NetworkUpdate::RequestStop() { stopRequested_ = true; }

// Sleeps the pause between two queries; false when the update is to end instead.
bool NetworkUpdate::Pause()
{
    // The steady clock is immune to changes of the system time. Sleeping in slices of 10 ms lets a
    // stop request end the pause early.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPauseMs);
    while (std::chrono::steady_clock::now() < end) {
        if (stopRequested_)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !stopRequested_;
}

// A sample counts only if the PC's local time moved by it lands in a believable year.
bool NetworkUpdate::Plausible(const tNtpReply& reply) const
{
    const FILETIME corrected =
        clock_.LocalNow() + static_cast<int64_t>(reply.dOffset * static_cast<double>(kTicksPerSecond));
    SYSTEMTIME st;
    return FileTimeToSystemTime(corrected, st) && st.wYear >= kEarliestPlausibleYear;
}

bool NetworkUpdate::Measure(int64_t& offset)
{
    const int serverCount = servers_.Count();
    // An empty server list makes this 0, so the loop never runs and the measurement fails.
    const int total = kSamplesNeeded * serverCount;
    host_.SetProgressRange(total);
    host_.SetProgressPos(0);
    if (!host_.IsConnected())
        return false;
    if (settings_.nSelNTPServerIndex < 0)
        servers_.ChooseNextServer(settings_);

    double sum = 0;
    int goodHere = 0, failuresInRow = 0, progress = 0;
    for (int i = 0; i < total && !stopRequested_;) {
        if (good_ < kSamplesNeeded && failuresInRow >= kFailuresBeforeSwitch) {
            ++switches_;
            servers_.ChooseNextServer(settings_);
            // Skip the rest of this server's steps: the next server starts on a step of 12.
            progress += kSamplesNeeded - goodHere - failuresInRow;
            failuresInRow = goodHere = i = 0;
        }
        tNtpReply reply;
        ++attempts_;
        if (query_(servers_.CurrentServerName(), reply) && Plausible(reply)) {
            sum += reply.dOffset;
            ++good_;
            ++goodHere;
            failuresInRow = 0;
        } else {
            ++failuresInRow;
        }
        // The switch limit is tested after a query. With three servers that all fail, 15 queries
        // lead to the third switch, and one more query ends the loop at 16 attempts.
        if (good_ >= kSamplesNeeded || switches_ >= serverCount)
            break;
        ++i;
        // One good sample in four tries gives 0.25 and still warns; a second at the fifth gives
        // 0.4 and clears it. i is at least 1 here, so the division is defined.
        host_.UseWarningBar(static_cast<double>(good_) / i <= 0.25);
        if (!Pause())
            break;
        host_.SetProgressPos(++progress);
    }
    host_.SetProgressPos(total);
    if (good_ < kSamplesNeeded)
        return false;
    // At least kSamplesNeeded samples are in sum here. On failure the caller's offset stays
    // untouched.
    offset = static_cast<int64_t>(std::trunc(sum / good_ * static_cast<double>(kTicksPerSecond)));
    return true;
}

bool NetworkUpdate::Run()
{
    good_ = attempts_ = switches_ = 0;
    host_.EnableCommands(false);
    int64_t offset = 0;
    const bool measured = Measure(offset);
    // A stop wins even over a finished measurement: the time keeper is left as it was.
    if (stopRequested_)
        return false;
    if (measured) {
        timeKeeper_.SetNetworkOffset(offset);
        timeKeeper_.Start();
        host_.UseWarningBar(false);
    } else {
        host_.UseWarningBar(true);
        if (host_.AskCalibrateWithPcTime()) {
            timeKeeper_.SetNetworkOffset(std::nullopt);
            timeKeeper_.Start();
        } else {
            timeKeeper_.Stop();
        }
    }
    host_.EnableCommands(true);
    host_.SaveSettings(settings_);
    return measured;
}

}  // namespace velunor
