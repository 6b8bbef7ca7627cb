/*
 * Judges from the list of interface addresses whether the PC has a way out and whether a given
 * server can be reached without one. The list is a plain copy of what the system reports, and the
 * decisions take it as a parameter, so one snapshot can serve several questions. The byte helpers
 * treat any family other than IPv4 as IPv6, so the functions that feed them filter out other
 * families first.
 */
#include "platform/Connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>

namespace velunor {
namespace {

// The address's own bytes (network order) and how many there are.
const uint8_t* addressBytes(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return reinterpret_cast<const uint8_t*>(&reinterpret_cast<const sockaddr_in&>(address).sin_addr);
    return reinterpret_cast<const sockaddr_in6&>(address).sin6_addr.s6_addr;
}
size_t addressLength(const sockaddr_storage& address) { return address.ss_family == AF_INET ? 4 : 16; }

bool isLinked(unsigned flags)
{
    // IFF_RUNNING: a cable in, a wireless network joined; an interface merely switched on has an
    // IPv6 link-local address all the same.
    const unsigned needed = IFF_UP | IFF_RUNNING;
    // Both bits must be set; testing for a nonzero result would accept an interface that is up
    // without a link.
    return (flags & needed) == needed;
}

bool isLoopbackOrLinkLocal(const sockaddr_storage& address)
{
    const uint8_t* bytes = addressBytes(address);
    if (address.ss_family == AF_INET)
        return bytes[0] == 127 || (bytes[0] == 169 && bytes[1] == 254);  // 127/8, 169.254/16
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    return IN6_IS_ADDR_LOOPBACK(&v6) || IN6_IS_ADDR_LINKLOCAL(&v6);
}

// Whether the server lies on the interface's network: one family, every bit of the mask alike.
bool onNetwork(const sockaddr_storage& server, const InterfaceAddress& interface)
{
    if (server.ss_family != interface.address.ss_family || interface.netmask.ss_family != server.ss_family)
        return false;
    const uint8_t* a = addressBytes(server);
    const uint8_t* b = addressBytes(interface.address);
    const uint8_t* mask = addressBytes(interface.netmask);
    for (size_t i = 0; i < addressLength(server); ++i)
        if ((a[i] ^ b[i]) & mask[i])
            return false;
    return true;
}

}  // namespace

std::vector<InterfaceAddress> listInterfaceAddresses()
{
    std::vector<InterfaceAddress> interfaces;
    ifaddrs* list = nullptr;
    // On failure the list is empty: hasRouteOut then says no, and needsNoRouteTo accepts only
    // loopback and link-local servers.
    if (getifaddrs(&list) != 0)
        return interfaces;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs also lists interfaces without an address and entries of other families, such
        // as link-layer ones.
        if (!entry->ifa_addr || (entry->ifa_addr->sa_family != AF_INET && entry->ifa_addr->sa_family != AF_INET6))
            continue;
        const size_t length = entry->ifa_addr->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
        InterfaceAddress found;
        found.flags = entry->ifa_flags;
        std::memcpy(&found.address, entry->ifa_addr, length);
        if (entry->ifa_netmask)
            std::memcpy(&found.netmask, entry->ifa_netmask, length);
        // Taken from the address, because onNetwork matches only when the mask has the same
        // family.
        found.netmask.ss_family = entry->ifa_addr->sa_family;
        interfaces.push_back(found);
    }
    freeifaddrs(list);
    return interfaces;
}

bool hasRouteOut(const std::vector<InterfaceAddress>& interfaces)
{
    return std::any_of(interfaces.begin(), interfaces.end(), [](const InterfaceAddress& interface) {
        return isLinked(interface.flags) && !(interface.flags & IFF_LOOPBACK) &&
               (interface.address.ss_family == AF_INET ||
                (interface.address.ss_family == AF_INET6 && !isLoopbackOrLinkLocal(interface.address)));
    });
}

bool hasRouteOut() { return hasRouteOut(listInterfaceAddresses()); }

bool needsNoRouteTo(const sockaddr* server, const std::vector<InterfaceAddress>& interfaces)
{
    if (!server || (server->sa_family != AF_INET && server->sa_family != AF_INET6))
        return false;
    // Copied by family into full storage, which the helpers expect; the caller's record must be as
    // long as its family says.
    sockaddr_storage address{};
    std::memcpy(&address, server, server->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6));
    return isLoopbackOrLinkLocal(address) ||
           std::any_of(interfaces.begin(), interfaces.end(), [&](const InterfaceAddress& interface) {
               // IFF_UP is enough here; unlike hasRouteOut, this does not ask for a link.
               return (interface.flags & IFF_UP) && onNetwork(address, interface);
           });
}

}  // namespace velunor
