#pragma once
// One server an update asks, with its own vote: a list entry, or one address of a pool name.
// A name that yields several addresses of one family is a pool, each such address a server of
// its own (up to four, the rest are left). A name with at most one address per family is one
// host, and its IPv6 and IPv4 addresses are two ways into that same server, tried in the
// resolver's order. The k-th source of a pool is likewise reached by the k-th address of each
// family, so that a pool never gets more votes than its largest family has addresses.
#include "core/nettime/NetAddress.h"

#include <string>
#include <vector>

namespace velunor {

struct TimeSource {
    static constexpr size_t kMostPerName = 4;

    int entry = -1;                 // the server list's entry it came from
    std::string name;               // that entry's name
    std::vector<NetAddress> waysIn;  // never empty
    size_t wayIn = 0;               // the address asked now
    bool nts = false;               // asked with Network Time Security only

    const NetAddress& address() const { return waysIn[wayIn]; }
    // How the user sees it: the address for a literal, else "name (address)".
    std::string label() const;
    bool sharesAddressWith(const TimeSource& other) const;
};

// The sources of one list entry from its name's addresses (in the resolver's order).
std::vector<TimeSource> sourcesOfName(int entry, const std::string& name, const std::vector<NetAddress>& addresses);

}  // namespace velunor
