#pragma once
// Servers that told us to slow down (kiss-o'-death RATE) or to go away (DENY, RSTR), and until
// when we keep quiet towards them. Kept across updates, so that pressing Update again does not
// ask them sooner.
#include "platform/Clock.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace velunor {

class ServerBackoff {
public:
    // NTP's poll limits: 16 s at the least, about a day and a half at the most.
    static constexpr int kMinPollExponent = 4;
    static constexpr int kMaxPollExponent = 17;

    explicit ServerBackoff(const IClock& clock = defaultClock()) : clock_(clock) {}

    // The server sent RATE with this poll exponent: no request to it within 2^poll seconds
    // (within the limits above).
    void rateLimited(const std::string& server, int pollExponent);
    // The server refused us: no request to it while the program runs.
    void refused(const std::string& server);
    bool mayAsk(const std::string& server) const;

private:
    const IClock& clock_;
    mutable std::mutex mutex_;
    std::map<std::string, int64_t> quietUntilNs_;  // on the clock's monotonic scale
};

}  // namespace velunor
