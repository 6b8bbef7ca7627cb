/*
 * Groups a name's addresses into sources and recognises the same machine by a shared address.
 */
#include "core/nettime/TimeSource.h"

#include <algorithm>

namespace velunor {

std::string TimeSource::label() const
{
    const std::string text = address().text();
    return NetAddress::parse(name) ? text : name + " (" + text + ")";
}

bool TimeSource::sharesAddressWith(const TimeSource& other) const
{
    return std::any_of(waysIn.begin(), waysIn.end(), [&](const NetAddress& address) {
        return std::find(other.waysIn.begin(), other.waysIn.end(), address) != other.waysIn.end();
    });
}

std::vector<TimeSource> sourcesOfName(int entry, const std::string& name, const std::vector<NetAddress>& addresses)
{
    std::vector<TimeSource> sources;
    std::vector<size_t> perFamily(2, 0);  // how many of each family have found a source: IPv4, IPv6
    for (const NetAddress& address : addresses) {
        // Each family counts its own sources: with IPv6 A, then IPv4 B and C, A opens source 0, B
        // joins it and C opens source 1.
        size_t& k = perFamily[address.family() == AF_INET6];
        if (k == sources.size()) {
            // Goes on rather than stopping: a fifth IPv4 address is left out, but later IPv6 ones
            // can still join the four.
            if (sources.size() == TimeSource::kMostPerName)
                continue;
            sources.push_back({entry, name, {}, 0});
        }
        sources[k++].waysIn.push_back(address);
    }
    return sources;
}

}  // namespace velunor
