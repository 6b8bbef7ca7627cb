/*
 * Builds one responder for each consecutive loopback address and offers them to the code under
 * test as a server list and as a query function. The query finds a server's port by its address
 * text, which lets every server sit on a different port.
 */
#include "support/LoopbackServerSet.h"

#include <algorithm>
#include <map>

namespace velunor::test {

LoopbackServerSet::LoopbackServerSet(const IClock& clock, int count, uint16_t port, int firstHost)
    : firstHost_(firstHost)
{
    for (int i = 0; i < count; ++i)
        servers_.push_back(std::make_unique<SntpResponder>(clock, address(i), port));
}

bool LoopbackServerSet::allServing() const
{
    return std::all_of(servers_.begin(), servers_.end(), [](const auto& server) { return server->isServing(); });
}

std::string LoopbackServerSet::address(int server) const { return "127.0.0." + std::to_string(firstHost_ + server); }

std::string LoopbackServerSet::serverList() const
{
    std::string list;
    for (int i = 0; i < count(); ++i)
        list += (i ? ";" : "") + address(i);
    return list;
}

NetworkUpdate::Query LoopbackServerSet::query(SntpClient& client, const std::vector<const SntpResponder*>& extra) const
{
    std::map<std::string, uint16_t> ports;
    for (int i = 0; i < count(); ++i)
        ports[address(i)] = servers_[i]->port();
    for (const SntpResponder* server : extra)
        ports[server->address()] = server->port();
    // The port table is copied into the function but the client is held by reference, so the
    // client must outlive it. A source whose address is not in the table fails without any
    // exchange.
    return [&client, ports](const TimeSource& source, NtpReply& reply) {
        const auto it = ports.find(source.address().text());
        return it != ports.end() && client.queryServer(source.address(), reply, it->second);
    };
}

}  // namespace velunor::test
