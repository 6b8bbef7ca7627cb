#pragma once
// A host-name lookup that its caller waits for only so long. The blocking lookup runs on a
// short-lived thread of its own that shares nothing with the caller but a slot both hold a
// reference to, so a lookup given up on can finish later without touching the caller's memory.
#include "core/nettime/NetAddress.h"
#include "platform/Cancellation.h"

#include <functional>
#include <string>
#include <vector>

namespace velunor {

// A blocking lookup of a host's addresses, IPv4 and IPv6, in the order to try them: 0 on
// success, else a getaddrinfo code (EAI_NONAME, ...).
using HostResolver = std::function<int(const std::string& host, std::vector<NetAddress>& addresses)>;

// getaddrinfo for both families, in the resolver's order (which puts IPv6 first where the
// system prefers it), each address once.
int resolveHost(const std::string& host, std::vector<NetAddress>& addresses);

// 0 and the addresses, the resolver's code, or EAI_AGAIN when it did not answer within
// timeoutMs (or was cancelled first).
int lookupHost(const std::string& host, unsigned timeoutMs, const HostResolver& resolver,
               std::vector<NetAddress>& addresses, const Cancellation* cancel = nullptr);

}  // namespace velunor
