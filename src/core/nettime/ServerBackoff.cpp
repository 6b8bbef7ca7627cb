/*
 * Keeps one quiet-until time per server name behind a mutex; a name with no entry may be asked at
 * once.
 */
#include "core/nettime/ServerBackoff.h"

#include <algorithm>
#include <limits>

namespace velunor {

void ServerBackoff::rateLimited(const std::string& server, int pollExponent)
{
    // Exponent 6 gives 64 s; 0 is raised to 4 (16 s). The upper limit also keeps the shift and the
    // nanosecond product within int64_t.
    const int exponent = std::clamp(pollExponent, kMinPollExponent, kMaxPollExponent);
    const int64_t quietNs = (int64_t{1} << exponent) * 1'000'000'000;
    std::lock_guard lock(mutex_);
    quietUntilNs_[server] = clock_.monotonicNs() + quietNs;
}

void ServerBackoff::refused(const std::string& server)
{
    std::lock_guard lock(mutex_);
    quietUntilNs_[server] = std::numeric_limits<int64_t>::max();
}

bool ServerBackoff::mayAsk(const std::string& server) const
{
    std::lock_guard lock(mutex_);
    const auto it = quietUntilNs_.find(server);
    return it == quietUntilNs_.end() || clock_.monotonicNs() >= it->second;
}

}  // namespace velunor
