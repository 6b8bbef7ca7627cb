#include "platform/Connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace velunor {

bool reachesTheNetwork(unsigned interfaceFlags, int addressFamily)
{
    // IFF_RUNNING: a cable in, a wireless network joined; an interface merely switched on has an
    // IPv6 link-local address all the same.
    const unsigned needed = IFF_UP | IFF_RUNNING;
    return (interfaceFlags & needed) == needed && !(interfaceFlags & IFF_LOOPBACK) && addressFamily == AF_INET;
}

bool internetGetConnectedState()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool connected = false;
    for (const ifaddrs* entry = list; entry && !connected; entry = entry->ifa_next)
        connected = entry->ifa_addr && reachesTheNetwork(entry->ifa_flags, entry->ifa_addr->sa_family);
    freeifaddrs(list);
    return connected;
}

}  // namespace velunor
