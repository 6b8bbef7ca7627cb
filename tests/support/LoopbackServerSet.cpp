#include "support/LoopbackServerSet.h"

#include <algorithm>

namespace velunor::test {

LoopbackServerSet::LoopbackServerSet(const IClock& clock, int count, uint16_t port)
{
    for (int i = 0; i < count; ++i)
        servers_.push_back(std::make_unique<SntpResponder>(clock, address(i), port));
}

bool LoopbackServerSet::allServing() const
{
    return std::all_of(servers_.begin(), servers_.end(), [](const auto& server) { return server->isServing(); });
}

std::string LoopbackServerSet::address(int server) { return "127.0.0." + std::to_string(server + 2); }

std::string LoopbackServerSet::serverList() const
{
    std::string list;
    for (int i = 0; i < count(); ++i)
        list += (i ? ";" : "") + address(i);
    return list;
}

NetworkUpdate::Query LoopbackServerSet::query(SntpClient& client) const
{
    std::vector<uint16_t> ports;
    for (const auto& server : servers_)
        ports.push_back(server->port());
    return [&client, ports](const std::string& host, NtpReply& reply) {
        for (size_t i = 0; i < ports.size(); ++i)
            if (host == address(static_cast<int>(i)))
                return client.queryServer(host, reply, ports[i]);
        return false;
    };
}

}  // namespace velunor::test
