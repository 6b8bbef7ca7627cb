#include "core/nettime/NetworkUpdate.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace velunor {

NetworkUpdate::NetworkUpdate(IUpdateProgress& progress, NtpServerList& servers, AppSettings& settings, Query query,
                             const IClock& clock)
    : progress_(progress), servers_(servers), settings_(settings), query_(std::move(query)), clock_(clock)
{
}

void NetworkUpdate::requestStop() { stopRequested_ = true; }

// Sleeps the pause between two queries; false when the update is to end instead.
bool NetworkUpdate::pause()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPauseMs);
    while (std::chrono::steady_clock::now() < end) {
        if (stopRequested_)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !stopRequested_;
}

// A sample counts only if the PC's local time moved by it lands in a believable year.
bool NetworkUpdate::plausible(const NtpReply& reply) const
{
    const Ticks corrected =
        clock_.localNow() + static_cast<int64_t>(reply.offset * static_cast<double>(kTicksPerSecond));
    CivilDateTime st;
    return ticksToCivil(corrected, st) && st.year >= kEarliestPlausibleYear;
}

std::optional<int64_t> NetworkUpdate::run()
{
    good_ = attempts_ = switches_ = 0;
    const int serverCount = servers_.count();
    const int total = kSamplesNeeded * serverCount;
    progress_.setProgressRange(total);
    progress_.setProgressPos(0);
    if (!progress_.isConnected())
        return std::nullopt;
    if (settings_.serverIndex < 0)
        servers_.chooseNextServer(settings_);

    double sum = 0;
    int goodHere = 0, failuresInRow = 0, progress = 0;
    for (int i = 0; i < total && !stopRequested_;) {
        if (good_ < kSamplesNeeded && failuresInRow >= kFailuresBeforeSwitch) {
            ++switches_;
            servers_.chooseNextServer(settings_);
            // Skip the rest of this server's steps: the next server starts on a step of 12.
            progress += kSamplesNeeded - goodHere - failuresInRow;
            failuresInRow = goodHere = i = 0;
        }
        NtpReply reply;
        ++attempts_;
        if (query_(servers_.currentServerName(), reply) && plausible(reply)) {
            sum += reply.offset;
            ++good_;
            ++goodHere;
            failuresInRow = 0;
        } else {
            ++failuresInRow;
        }
        if (good_ >= kSamplesNeeded || switches_ >= serverCount)
            break;
        ++i;
        progress_.useWarningBar(static_cast<double>(good_) / i <= 0.25);
        if (!pause())
            break;
        progress_.setProgressPos(++progress);
    }
    progress_.setProgressPos(total);
    if (good_ < kSamplesNeeded || stopRequested_)
        return std::nullopt;
    return static_cast<int64_t>(std::trunc(sum / good_ * static_cast<double>(kTicksPerSecond)));
}

}  // namespace velunor
