#include "SntpResponder.h"

#include "nettime/NtpPacket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace velunor::test {
namespace {

int BoundLoopbackSocket(uint16_t& port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

SntpResponder::SntpResponder(const IClock& clock) : clock_(clock)
{
    socket_ = BoundLoopbackSocket(port_);
    uint16_t forgerPort = 0;
    forger_ = BoundLoopbackSocket(forgerPort);
    thread_ = std::thread([this] { Serve(); });
}

SntpResponder::~SntpResponder()
{
    stop_ = true;
    thread_.join();
    close(socket_);
    close(forger_);
}

void SntpResponder::SetShift(int64_t ticks100ns)
{
    std::lock_guard lock(mutex_);
    behaviour_.shift = ticks100ns;
}

void SntpResponder::SetDelayMs(int ms)
{
    std::lock_guard lock(mutex_);
    behaviour_.delayMs = ms;
}

void SntpResponder::SetSilent(bool silent)
{
    std::lock_guard lock(mutex_);
    behaviour_.silent = silent;
}

void SntpResponder::SetMutation(Mutation mutation)
{
    std::lock_guard lock(mutex_);
    behaviour_.mutation = std::move(mutation);
}

void SntpResponder::SetForgeFromOtherPort(bool forge)
{
    std::lock_guard lock(mutex_);
    behaviour_.forge = forge;
}

std::vector<uint8_t> SntpResponder::Reply(const uint8_t* request, int64_t shift, int delayMs) const
{
    std::vector<uint8_t> reply(kNtpPacketSize, 0);
    reply[0] = 0x1C;  // leap 0, version 3, server mode
    reply[1] = 2;     // stratum
    std::copy_n(request + kNtpTransmitOffset, 8, &reply[kNtpOriginateOffset]);
    WriteWireStamp(&reply[kNtpReceiveOffset], StampToWire(StampFromFileTime(clock_.UtcNow() + shift)));
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    WriteWireStamp(&reply[kNtpTransmitOffset], StampToWire(StampFromFileTime(clock_.UtcNow() + shift)));
    return reply;
}

void SntpResponder::Serve()
{
    while (!stop_) {
        pollfd watched{socket_, POLLIN, 0};
        if (poll(&watched, 1, 20) <= 0)
            continue;
        uint8_t request[512];
        sockaddr_in client{};
        socklen_t length = sizeof client;
        const ssize_t received =
            recvfrom(socket_, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&client), &length);
        if (received < static_cast<ssize_t>(kNtpPacketSize))
            continue;
        ++requests_;
        Behaviour behaviour;
        {
            std::lock_guard lock(mutex_);
            behaviour = behaviour_;
        }
        if (behaviour.silent)
            continue;
        const auto sendFrom = [&](int fd, const std::vector<uint8_t>& reply) {
            sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&client), length);
        };
        if (behaviour.forge)
            sendFrom(forger_, Reply(request, behaviour.shift + 3600 * kTicksPerSecond, 0));
        std::vector<uint8_t> reply = Reply(request, behaviour.shift, behaviour.delayMs);
        if (behaviour.mutation)
            behaviour.mutation(reply);
        sendFrom(socket_, reply);
    }
}

}  // namespace velunor::test
