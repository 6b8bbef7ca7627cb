/*
 * Puts a time limit and a cancellation around a blocking name lookup. lookupHost starts a detached
 * thread that runs the resolver and fills a shared slot under its mutex, while the caller waits on
 * the slot's condition until the result, the deadline or a cancel comes.
 */
#include "core/nettime/HostLookup.h"

#include "platform/ThreadName.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace velunor {
namespace {

struct LookupSlot {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    int result = 0;
    std::vector<NetAddress> addresses;
};

}  // namespace

int resolveHost(const std::string& host, std::vector<NetAddress>& addresses)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result != 0)
        return result;
    addresses.clear();
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        const std::optional<NetAddress> address = NetAddress::fromSocketAddress(entry->ai_addr);
        if (address && std::find(addresses.begin(), addresses.end(), *address) == addresses.end())
            addresses.push_back(*address);
    }
    freeaddrinfo(found);
    // A lookup that succeeded but gave no IPv4 or IPv6 address counts as an unknown name.
    return addresses.empty() ? EAI_NONAME : 0;
}

int lookupHost(const std::string& host, unsigned timeoutMs, const HostResolver& resolver,
               std::vector<NetAddress>& addresses, const Cancellation* cancel)
{
    auto slot = std::make_shared<LookupSlot>();
    try {
        // Host and resolver are captured by copy, since the caller may have returned long before
        // the resolver does.
        std::thread([slot, host, resolver] {
            nameCurrentThread("host lookup");
            std::vector<NetAddress> found;
            const int result = resolver(host, found);
            // Locked only once the resolver has returned; held any sooner, the mutex would keep
            // the caller waiting past its deadline.
            std::lock_guard lock(slot->mutex);
            slot->result = result;
            slot->addresses = std::move(found);
            slot->done = true;
            slot->finished.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return EAI_SYSTEM;
    }
    // The wait looks at the cancellation between short slices: a lookup has no descriptor to poll.
    constexpr auto kSlice = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(slot->mutex);
    // A result that is already in wins over a deadline just passed. A failed lookup leaves the
    // caller's addresses untouched.
    while (!slot->done) {
        if ((cancel && cancel->isCancelled()) || std::chrono::steady_clock::now() >= deadline)
            return EAI_AGAIN;
        slot->finished.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + kSlice));
    }
    if (slot->result == 0)
        addresses = slot->addresses;
    return slot->result;
}

}  // namespace velunor
