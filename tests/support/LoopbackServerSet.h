#pragma once
// A few SNTP servers on consecutive loopback aliases, 127.0.0.2, 127.0.0.3, ... unless told
// (Linux routes all of 127/8 to the loopback device), each a SntpResponder that can be made to lie, stay silent,
// answer slowly or send a kiss-o'-death. On one port for all (123 for the real program) or on a
// free port each.
#include "core/nettime/NetworkUpdate.h"
#include "support/SntpResponder.h"

#include <memory>
#include <string>
#include <vector>

namespace velunor::test {

class LoopbackServerSet {
public:
    // Five years, as a hostile network was seen to shift replies.
    static constexpr HundredNanoseconds kFiveYears = std::chrono::days{5 * 365};

    // port 0: each server on a free port of its own. firstHost: the last number of the first
    // server's address.
    LoopbackServerSet(const IClock& clock, int count, uint16_t port = 0, int firstHost = 2);

    bool allServing() const;
    int count() const { return static_cast<int>(servers_.size()); }
    // "127.0.0.2" for server 0 (by default).
    std::string address(int server) const;
    SntpResponder& server(int server) { return *servers_.at(server); }
    // The profile's server list naming them all in order: "127.0.0.2;127.0.0.3;...".
    std::string serverList() const;
    // One SNTP exchange with the server at the source's address, on that server's own port;
    // extra: more servers to reach the same way (an IPv6 one, say).
    NetworkUpdate::Query query(SntpClient& client, const std::vector<const SntpResponder*>& extra = {}) const;

private:
    int firstHost_;
    std::vector<std::unique_ptr<SntpResponder>> servers_;
};

}  // namespace velunor::test
