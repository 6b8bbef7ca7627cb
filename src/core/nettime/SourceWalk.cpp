/*
 * Walks the server list during one update and hands out numbered sources to ask. A number is a
 * position in sources_, which only grows until start clears it, so numbers stay valid for the
 * whole update. The current entry is held in the shared settings and server list, so a move
 * changes those too. enterCurrentEntry has to run before anything reads the entry's numbers with
 * at().
 */
#include "core/nettime/SourceWalk.h"

#include <algorithm>

namespace velunor {

SourceWalk::SourceWalk(NtpServerList& servers, AppSettings& settings, HostResolver lookup)
    : servers_(servers), settings_(settings), lookup_(std::move(lookup))
{
}

void SourceWalk::start()
{
    sources_.clear();
    entrySources_.clear();
    enterCurrentEntry();
}

void SourceWalk::enterCurrentEntry()
{
    const std::string name = servers_.currentServerName();
    if (!entrySources_.contains(name)) {
        std::vector<NetAddress> addresses;
        if (const std::optional<NetAddress> literal = NetAddress::parse(name))
            addresses = {*literal};
        else if (lookup_(name, addresses) != 0)
            addresses.clear();
        // Creates the record even when the lookup failed, so the name is not looked up again in
        // this update and anyLeft stops counting it.
        std::vector<int>& numbers = entrySources_[name];
        const bool nts = std::any_of(servers_.entries().begin(), servers_.entries().end(),
                                     [&](const NtpServerInfo& entry) { return entry.nts && name == entry.server; });
        for (TimeSource& found : sourcesOfName(settings_.serverIndex, name, addresses)) {
            found.nts = nts;
            const auto same = std::find_if(sources_.begin(), sources_.end(),
                                           [&](const TimeSource& known) { return known.sharesAddressWith(found); });
            // Taken before the push: with two sources known, a match with the first gives 0, while
            // no match gives 2, the place the new source then fills.
            numbers.push_back(static_cast<int>(same - sources_.begin()));
            if (same == sources_.end())
                sources_.push_back(std::move(found));
        }
    }
    const std::vector<int>& numbers = entrySources_.at(name);
    current_ = numbers.empty() ? std::nullopt : std::optional(numbers.front());
}

std::vector<std::string> SourceWalk::labels() const
{
    std::vector<std::string> labels;
    for (const TimeSource& source : sources_)
        labels.push_back(source.label());
    return labels;
}

bool SourceWalk::moveOn(const MayAsk& mayAsk)
{
    const std::vector<int>& here = entrySources_.at(servers_.currentServerName());
    auto next = current_ ? std::find(here.begin(), here.end(), *current_) : here.end();
    // Starts behind the current source, so that one is passed over here even if it may still be
    // asked.
    if (next != here.end())
        next = std::find_if(next + 1, here.end(), mayAsk);
    if (next != here.end()) {
        current_ = *next;
        return true;
    }
    // One try per list entry, so the loop ends even when mayAsk refuses every source. The current
    // entry has then moved all the same; place and moveTo can bring it back.
    for (int tried = 0; tried < servers_.count(); ++tried) {
        servers_.chooseNextServer(settings_);
        enterCurrentEntry();
        const std::vector<int>& entry = entrySources_.at(servers_.currentServerName());
        const auto askable = std::find_if(entry.begin(), entry.end(), mayAsk);
        if (askable != entry.end()) {
            // Replaces the entry's first source, set on entering, which mayAsk may have refused.
            current_ = *askable;
            return true;
        }
    }
    return false;
}

bool SourceWalk::anyLeft(const MayAsk& mayAsk) const
{
    for (int number = 0; number < static_cast<int>(sources_.size()); ++number)
        if (mayAsk(number))
            return true;
    // An entry not looked up yet may turn out to have no address, so true does not promise that
    // moveOn succeeds.
    return std::any_of(servers_.entries().begin(), servers_.entries().end(),
                       [this](const NtpServerInfo& entry) { return !entrySources_.contains(entry.server); });
}

void SourceWalk::tryNextWayIn()
{
    if (!current_)
        return;
    TimeSource& source = sources_[*current_];
    // Wraps round: two addresses alternate, a single one stays.
    source.wayIn = (source.wayIn + 1) % source.waysIn.size();
}

SourceWalk::Place SourceWalk::place() const { return {settings_.serverIndex, servers_.currentServerName(), current_}; }

void SourceWalk::moveTo(const Place& place)
{
    // The place must come from the same update, as its source number means nothing after another
    // start.
    settings_.serverIndex = place.index;
    servers_.setCurrentServerName(place.name);
    current_ = place.source;
}

}  // namespace velunor
