#pragma once
// Whether this PC has a way out to the internet's time servers, from its network interfaces,
// and which servers it reaches without one (on this PC or on a network it is connected to).
#include <sys/socket.h>

#include <vector>

namespace velunor {

// One address of a network interface, as getifaddrs lists it.
struct InterfaceAddress {
    unsigned flags = 0;  // IFF_UP, IFF_RUNNING, IFF_LOOPBACK, ...
    sockaddr_storage address{};
    sockaddr_storage netmask{};
};

std::vector<InterfaceAddress> listInterfaceAddresses();

// True when an interface other than loopback is up, has a link, and has an IPv4 address or a
// global IPv6 address (not link-local).
bool hasRouteOut(const std::vector<InterfaceAddress>& interfaces);
// The same for this PC's interfaces now.
bool hasRouteOut();

// True for a server on this PC (loopback), on a link (link-local), or on the network of an
// interface that is up: it is asked even where there is no route out.
bool needsNoRouteTo(const sockaddr* server, const std::vector<InterfaceAddress>& interfaces);

}  // namespace velunor
