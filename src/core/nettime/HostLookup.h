#pragma once
// A host-name lookup that its caller waits for only so long. The blocking lookup runs on a
// short-lived thread of its own that shares nothing with the caller but a slot both hold a
// reference to, so a lookup given up on can finish later without touching the caller's memory.
#include "platform/Cancellation.h"

#include <netinet/in.h>

#include <functional>
#include <string>

namespace velunor {

// A blocking lookup of the first IPv4 address of a host: 0 on success, else a getaddrinfo
// code (EAI_NONAME, ...).
using HostResolver = std::function<int(const std::string& host, in_addr& address)>;

int resolveHostIPv4(const std::string& host, in_addr& address);  // getaddrinfo

// 0 and the address, the resolver's code, or EAI_AGAIN when it did not answer within timeoutMs
// (or was cancelled first).
int lookupHostIPv4(const std::string& host, unsigned timeoutMs, const HostResolver& resolver, in_addr& address,
                   const Cancellation* cancel = nullptr);

}  // namespace velunor
