/*
 * Passes UDP requests to a server one at a time and lets a callback decide the answer. relayOne
 * receives a request, forward fetches the server's reply, and tamper_ turns both into what the
 * client gets. A silent server therefore delays later requests by up to kServerWaitMs each.
 */
#include "support/UdpRelay.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velunor::test {
namespace {

constexpr int kServerWaitMs = 1000;

sockaddr_in addressOf(const std::string& address, uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &result.sin_addr);
    return result;
}

}  // namespace

UdpRelay::UdpRelay(const std::string& address, uint16_t port, const std::string& serverAddress, uint16_t serverPort,
                   Tamper tamper)
    : server_(addressOf(serverAddress, serverPort)), tamper_(std::move(tamper))
{
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in own = addressOf(address, port);
    // A failed bind puts fd_ back to -1, so isServing is false and no thread starts.
    if (fd_ >= 0 && bind(fd_, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0) {
        close(fd_);
        fd_ = -1;
    }
    if (fd_ >= 0)
        thread_ = std::make_unique<ServingThread>(fd_, [this] { relayOne(); });
}

UdpRelay::~UdpRelay()
{
    thread_.reset();
    if (fd_ >= 0)
        close(fd_);
}

void UdpRelay::relayOne()
{
    Datagram request(4096);
    sockaddr_in client{};
    socklen_t clientLength = sizeof client;
    const ssize_t length =
        recvfrom(fd_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&client), &clientLength);
    if (length < 0)
        return;
    request.resize(static_cast<size_t>(length));
    // The first request has index 0, and the count advances even when no reply came.
    const Datagram answer = tamper_(requests_++, request, forward(request));
    if (!answer.empty())
        sendto(fd_, answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr*>(&client), clientLength);
}

UdpRelay::Datagram UdpRelay::forward(const Datagram& request) const
{
    // A fresh socket for each request keeps a late reply to an earlier one from being read here.
    const int upstream = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    Datagram reply(4096);
    pollfd watched{upstream, POLLIN, 0};
    ssize_t length = -1;
    // Connecting a UDP socket sends nothing; it limits what is received to datagrams from server_.
    if (connect(upstream, reinterpret_cast<const sockaddr*>(&server_), sizeof server_) == 0 &&
        send(upstream, request.data(), request.size(), 0) >= 0 && poll(&watched, 1, kServerWaitMs) > 0)
        length = recv(upstream, reply.data(), reply.size(), 0);
    close(upstream);
    reply.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return reply;
}

}  // namespace velunor::test
