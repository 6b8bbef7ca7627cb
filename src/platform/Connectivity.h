#pragma once

namespace velunor {

// True when a network interface other than loopback is up, has a link, and has an IPv4 address:
// the time is asked for over IPv4.
bool internetGetConnectedState();

// The rule for one interface address (its flags as getifaddrs gives them, the address family).
bool reachesTheNetwork(unsigned interfaceFlags, int addressFamily);

}  // namespace velunor
