#pragma once
// The sources of one update, found as the update walks the server list: each entry's name is
// looked up once, when the walk first comes to it, and becomes its sources (see TimeSource).
// Sources are told apart by address: an entry that gives an address an earlier source has is
// that same source, so one machine under two names has one vote.
#include "core/nettime/HostLookup.h"
#include "core/nettime/TimeSource.h"
#include "core/settings/AppSettings.h"
#include "core/settings/NtpServerList.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velunor {

class SourceWalk {
public:
    using MayAsk = std::function<bool(int source)>;

    // lookup: a host name to its addresses (literals are never looked up).
    SourceWalk(NtpServerList& servers, AppSettings& settings, HostResolver lookup);

    // Starts on the list's current entry: its first source, none when its name gave no address.
    void start();
    std::optional<int> current() const { return current_; }
    const TimeSource& source(int number) const { return sources_.at(number); }
    // How each source is named to the user, by number.
    std::vector<std::string> labels() const;

    // Moves to the next source that may be asked: the current entry's next, then those of the
    // next entries in the list's own order; false when none is left.
    bool moveOn(const MayAsk& mayAsk);
    // Whether a source may still be asked, counting entries not looked up yet.
    bool anyLeft(const MayAsk& mayAsk) const;
    // The current source's next address, for a host with two ways in whose first did not answer.
    void tryNextWayIn();

    // Where the walk stands: the list entry (index and name) and the source.
    struct Place {
        int index = -1;
        std::string name;
        std::optional<int> source;
    };
    Place place() const;
    void moveTo(const Place& place);

private:
    void enterCurrentEntry();

    NtpServerList& servers_;
    AppSettings& settings_;
    HostResolver lookup_;
    std::vector<TimeSource> sources_;
    std::map<std::string, std::vector<int>> entrySources_;  // by entry name, once looked up
    std::optional<int> current_;
};

}  // namespace velunor
