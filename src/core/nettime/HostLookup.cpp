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
    in_addr address{};
};

}  // namespace

int resolveHostIPv4(const std::string& host, in_addr& address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result != 0)
        return result;
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return 0;
}

int lookupHostIPv4(const std::string& host, unsigned timeoutMs, const HostResolver& resolver, in_addr& address,
                   const Cancellation* cancel)
{
    auto slot = std::make_shared<LookupSlot>();
    try {
        std::thread([slot, host, resolver] {
            nameCurrentThread("host lookup");
            in_addr found{};
            const int result = resolver(host, found);
            std::lock_guard lock(slot->mutex);
            slot->result = result;
            slot->address = found;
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
    while (!slot->done) {
        if ((cancel && cancel->isCancelled()) || std::chrono::steady_clock::now() >= deadline)
            return EAI_AGAIN;
        slot->finished.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + kSlice));
    }
    if (slot->result == 0)
        address = slot->address;
    return slot->result;
}

}  // namespace velunor
