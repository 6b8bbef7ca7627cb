#include "core/nettime/NetworkUpdate.h"

#include <algorithm>
#include <chrono>

namespace velunor {

NetworkUpdate::NetworkUpdate(IUpdateProgress& progress, NtpServerList& servers, AppSettings& settings,
                             ServerBackoff& backoff, Query query, HostResolver lookup, const IClock& clock)
    : progress_(progress), servers_(servers), settings_(settings), query_(std::move(query)), backoff_(backoff),
      clock_(clock), walk_(servers, settings, std::move(lookup))
{
}

void NetworkUpdate::requestStop()
{
    {
        std::lock_guard lock(stopMutex_);
        stopRequested_ = true;
    }
    stopped_.notify_all();
}

// Waits out the pause between two queries, or a stop; false when the update is to end instead.
bool NetworkUpdate::pause(int ms)
{
    std::unique_lock lock(stopMutex_);
    return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopRequested_.load(); });
}

// A sample counts only if the PC's local time moved by it lands in a believable year, and if
// the server does not itself admit an error above NTP's limit (which would let it agree with
// anything).
bool NetworkUpdate::plausible(const NtpReply& reply) const
{
    if (reply.rootDelay / 2 + reply.rootDispersion > kMaxRootDistance)
        return false;
    const LocalTime corrected =
        clock_.localNow() + std::chrono::duration_cast<HundredNanoseconds>(std::chrono::duration<double>(reply.offset));
    const std::optional<CivilDateTime> civil = toCivil(corrected);
    return civil && civil->year >= kEarliestPlausibleYear;
}

// While servers are being compared, each is asked until its first good sample only. Without a
// route out, only servers that need none are asked.
bool NetworkUpdate::mayAsk(int source, bool comparing) const
{
    const NetAddress& address = walk_.source(source).address();
    return !book_.isRetired(source) && backoff_.mayAsk(address.text()) && !(comparing && book_.isHeard(source)) &&
           (connected_ || needsNoRouteTo(address.socketAddress(), interfaces_));
}

bool NetworkUpdate::anyUnheardSourceLeft() const
{
    return walk_.anyLeft([this](int source) { return mayAsk(source, true); });
}

// Moves on in the list's own order to the next source that may be asked; false when none is left.
bool NetworkUpdate::switchSource(bool comparing)
{
    ++switches_;
    return walk_.moveOn([this, comparing](int source) { return mayAsk(source, comparing); });
}

// RFC 4330 section 8: DENY and RSTR mean this server is not to be asked again, by this update
// nor a later one; RATE means not sooner than its minimum poll interval.
void NetworkUpdate::heedKissOfDeath(int source, const NtpReply& reply)
{
    const std::string address = walk_.source(source).address().text();
    if (reply.kiss == NtpKiss::Deny || reply.kiss == NtpKiss::Restrict) {
        book_.retire(source);
        backoff_.refused(address);
    } else if (reply.kiss == NtpKiss::Rate)
        backoff_.rateLimited(address, reply.poll);
}

// A single server (a LAN server) is trusted alone; where the list names more, two at least must
// agree.
size_t NetworkUpdate::minimumAgreeing() const
{
    return servers_.count() == 1 && book_.heardCount() == 1 && !anyUnheardSourceLeft() ? 1 : 2;
}

std::optional<int64_t> NetworkUpdate::run()
{
    good_ = attempts_ = switches_ = 0;
    book_ = {};
    queries_.clear();
    sources_ = {};
    int total = kSamplesNeeded * servers_.count();
    progress_.setProgressRange(total);
    progress_.setProgressPos(0);
    connected_ = progress_.isConnected();
    interfaces_ = connected_ ? std::vector<InterfaceAddress>{} : listInterfaceAddresses();
    if (settings_.serverIndex < 0)
        servers_.chooseNextServer(settings_);
    walk_.start();
    const SourceWalk::Place selected = walk_.place();

    std::optional<Agreement> agreement;
    int goodHere = 0, failuresInRow = 0, progress = 0;
    for (int i = 0; i < total && !stopRequested_;) {
        if (failuresInRow >= kFailuresBeforeSwitch) {
            book_.retire(*walk_.current());
            // Skip the rest of this server's steps: the next server starts on a step of 12.
            progress += kSamplesNeeded - goodHere - failuresInRow;
            failuresInRow = goodHere = 0;
        }
        if (!agreement && book_.heardCount() > 0 &&
            (book_.heardCount() >= kServersToCompare || !anyUnheardSourceLeft())) {
            agreement = book_.select(minimumAgreeing(), requiresAuthentication());
            // No majority yet: ask servers not heard so far, while there are any.
            if (!agreement && !anyUnheardSourceLeft())
                break;
            // The chosen server keeps its place when it agrees.
            if (agreement && selected.source && mayAsk(*selected.source, false)) {
                walk_.moveTo(selected);
                failuresInRow = goodHere = 0;
            }
            good_ = book_.goodSamples();
            if (agreement && good_ >= kSamplesNeeded)
                break;
        }
        if (!walk_.current() || !mayAsk(*walk_.current(), !agreement)) {
            if (!switchSource(!agreement))
                break;
            failuresInRow = goodHere = i = 0;
        }
        if (ask(*walk_.current(), agreement)) {
            ++goodHere;
            failuresInRow = 0;
        } else {
            ++failuresInRow;
        }
        good_ = book_.goodSamples();
        if (agreement && good_ >= kSamplesNeeded)
            break;
        ++i;
        progress_.useWarningBar(static_cast<double>(good_) / i <= 0.25);
        if (!pause(kPauseMs))
            break;
        progress = std::min(progress + 1, total);
        progress_.setProgressPos(progress);
    }
    if (agreement && good_ >= kSamplesNeeded && !stopRequested_)
        askOnWhileJittery(*agreement, progress, total);
    // An update that could ask nobody leaves the bar empty.
    progress_.setProgressPos(attempts_ > 0 ? total : 0);
    sources_ = book_.report(agreement.has_value(), walk_.labels());
    if (!agreement || good_ < kSamplesNeeded || stopRequested_)
        return std::nullopt;
    const std::chrono::duration<double> combined{book_.combinedOffset()};
    return std::chrono::duration_cast<HundredNanoseconds>(combined).count();
}

// Asks the source once and books its sample where it counts; true when it does.
bool NetworkUpdate::ask(int source, const std::optional<Agreement>& agreement)
{
    NtpReply reply;
    ++attempts_;
    ++queries_[source];
    const bool answered = query_(walk_.source(source), reply);
    const bool usable = answered && plausible(reply) && !book_.isPopcornSpike(source, reply);
    if (usable && (!agreement || agreement->admits(estimateOf(reply)))) {
        book_.add(source, reply);
        return true;
    }
    // A server that left the agreed region after the comparison is a false ticker too.
    if (usable)
        book_.markFalseTicker(source);
    // A host with a second address that has not answered yet is asked there next.
    if (!answered && !book_.isHeard(source))
        walk_.tryNextWayIn();
    heedKissOfDeath(source, reply);
    if (reply.ntsFailure != NtsFailure::None)
        book_.noteNtsFailure(source, reply.ntsFailure);
    return false;
}

int NetworkUpdate::queriesTo(int source) const
{
    const auto it = queries_.find(source);
    return it == queries_.end() ? 0 : it->second;
}

// On a jittery link the least held of twelve samples may still be held several milliseconds. The
// agreeing servers are then asked on in turn, each until it has had a burst's worth of packets in
// this update, until the estimate is tight; on a quiet link it is tight at once. The pause is
// shared out among the servers taking turns, so none is asked oftener than the chosen one was. The
// bar goes on one step per query; where the rest of it is too short for the queries that may
// follow, it is lengthened first.
void NetworkUpdate::askOnWhileJittery(const Agreement& agreement, int& progress, int& total)
{
    const auto mayAskOn = [this](int source) { return queriesTo(source) < kBurstPackets && mayAsk(source, false); };
    const auto tight = [this] { return good_ >= kSamplesNeeded && book_.expectedLeastHold() <= kTightHold; };
    std::vector<int> turns = book_.trustedSources();
    std::erase_if(turns, [&](int source) { return !mayAskOn(source); });
    if (turns.empty() || tight())
        return;
    int most = 0;
    for (int source : turns)
        most += kBurstPackets - queriesTo(source);
    if (progress + most > total) {
        total = progress + most;
        progress_.setProgressRange(total);
    }
    for (size_t next = 0; !turns.empty() && !tight();) {
        if (!pause(kPauseMs / static_cast<int>(turns.size())))
            return;
        const int source = turns[next];
        ask(source, agreement);
        good_ = book_.goodSamples();
        progress_.setProgressPos(++progress);
        if (mayAskOn(source))
            ++next;
        else
            turns.erase(turns.begin() + static_cast<std::ptrdiff_t>(next));
        if (next >= turns.size())
            next = 0;
    }
}

// A list that holds a server marked for Network Time Security takes no time without one: the
// user asked for time that an attacker on the path cannot forge.
bool NetworkUpdate::requiresAuthentication() const
{
    return std::any_of(servers_.entries().begin(), servers_.entries().end(),
                       [](const NtpServerInfo& entry) { return entry.nts; });
}

}  // namespace velunor
