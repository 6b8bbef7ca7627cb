#include "core/nettime/NetworkUpdate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace velunor {

NetworkUpdate::NetworkUpdate(IUpdateProgress& progress, NtpServerList& servers, AppSettings& settings,
                             ServerBackoff& backoff, Query query, const IClock& clock)
    : progress_(progress), servers_(servers), settings_(settings), query_(std::move(query)), backoff_(backoff),
      clock_(clock)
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

// A sample counts only if the PC's local time moved by it lands in a believable year, and if
// the server does not itself admit an error above NTP's limit (which would let it agree with
// anything).
bool NetworkUpdate::plausible(const NtpReply& reply) const
{
    if (reply.rootDelay / 2 + reply.rootDispersion > kMaxRootDistance)
        return false;
    const Ticks corrected =
        clock_.localNow() + static_cast<int64_t>(reply.offset * static_cast<double>(kTicksPerSecond));
    CivilDateTime st;
    return ticksToCivil(corrected, st) && st.year >= kEarliestPlausibleYear;
}

// While servers are being compared, each is asked until its first good sample only.
bool NetworkUpdate::mayAsk(const std::string& server, bool comparing) const
{
    return !book_.isRetired(server) && backoff_.mayAsk(server) && !(comparing && book_.isHeard(server));
}

bool NetworkUpdate::anyUnheardServerLeft() const
{
    return std::any_of(servers_.entries().begin(), servers_.entries().end(),
                       [this](const NtpServerInfo& entry) { return mayAsk(entry.server, true); });
}

// Moves on in the list's own order to the next server that may be asked; false when none is left.
bool NetworkUpdate::switchServer(bool comparing)
{
    ++switches_;
    for (int tried = 0; tried < servers_.count(); ++tried) {
        servers_.chooseNextServer(settings_);
        if (mayAsk(servers_.currentServerName(), comparing))
            return true;
    }
    return false;
}

// RFC 4330 section 8: DENY and RSTR mean this server is not to be asked again, by this update
// nor a later one; RATE means not sooner than its minimum poll interval.
void NetworkUpdate::heedKissOfDeath(const std::string& server, const NtpReply& reply)
{
    if (reply.kiss == NtpKiss::Deny || reply.kiss == NtpKiss::Restrict) {
        book_.retire(server);
        backoff_.refused(server);
    } else if (reply.kiss == NtpKiss::Rate)
        backoff_.rateLimited(server, reply.poll);
}

NetworkUpdate::ServerPosition NetworkUpdate::position() const
{
    return {settings_.serverIndex, servers_.currentServerName()};
}

void NetworkUpdate::moveTo(const ServerPosition& position)
{
    settings_.serverIndex = position.index;
    servers_.setCurrentServerName(position.name);
}

std::optional<int64_t> NetworkUpdate::run()
{
    good_ = attempts_ = switches_ = 0;
    book_ = {};
    sources_ = {};
    const int serverCount = servers_.count();
    const int total = kSamplesNeeded * serverCount;
    progress_.setProgressRange(total);
    progress_.setProgressPos(0);
    if (!progress_.isConnected())
        return std::nullopt;
    if (settings_.serverIndex < 0)
        servers_.chooseNextServer(settings_);
    const ServerPosition selected = position();
    const int toCompare = std::min(kServersToCompare, serverCount);
    // A single server (a LAN server) is trusted alone; otherwise two at least must agree.
    const size_t minimumAgreeing = serverCount == 1 ? 1 : 2;

    std::optional<Agreement> agreement;
    int goodHere = 0, failuresInRow = 0, progress = 0;
    for (int i = 0; i < total && !stopRequested_;) {
        if (failuresInRow >= kFailuresBeforeSwitch) {
            book_.retire(servers_.currentServerName());
            // Skip the rest of this server's steps: the next server starts on a step of 12.
            progress += kSamplesNeeded - goodHere - failuresInRow;
            failuresInRow = goodHere = 0;
        }
        if (!agreement && book_.heardCount() > 0 &&
            (book_.heardCount() >= toCompare || !anyUnheardServerLeft())) {
            agreement = book_.select(minimumAgreeing);
            // No majority yet: ask servers not heard so far, while there are any.
            if (!agreement && !anyUnheardServerLeft())
                break;
            // The chosen server keeps its place when it agrees.
            if (agreement && !book_.isRetired(selected.name) && backoff_.mayAsk(selected.name)) {
                moveTo(selected);
                failuresInRow = goodHere = 0;
            }
            good_ = book_.goodSamples();
            if (agreement && good_ >= kSamplesNeeded)
                break;
        }
        if (!mayAsk(servers_.currentServerName(), !agreement)) {
            if (!switchServer(!agreement))
                break;
            failuresInRow = goodHere = i = 0;
        }
        const std::string server = servers_.currentServerName();
        NtpReply reply;
        ++attempts_;
        const bool answered = query_(server, reply) && plausible(reply);
        if (answered && (!agreement || agreement->admits(reply))) {
            book_.add(server, reply);
            ++goodHere;
            failuresInRow = 0;
        } else {
            // A server that left the agreed region after the comparison is a false ticker too.
            if (answered)
                book_.markFalseTicker(server);
            heedKissOfDeath(server, reply);
            ++failuresInRow;
        }
        good_ = book_.goodSamples();
        if (agreement && good_ >= kSamplesNeeded)
            break;
        ++i;
        progress_.useWarningBar(static_cast<double>(good_) / i <= 0.25);
        if (!pause())
            break;
        progress = std::min(progress + 1, total);
        progress_.setProgressPos(progress);
    }
    progress_.setProgressPos(total);
    sources_ = book_.report(agreement.has_value());
    if (!agreement || good_ < kSamplesNeeded || stopRequested_)
        return std::nullopt;
    return static_cast<int64_t>(std::trunc(book_.offsetSum() / good_ * static_cast<double>(kTicksPerSecond)));
}

}  // namespace velunor
