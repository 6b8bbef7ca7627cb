/*
 * Answers SNTP requests on loopback from a thread of its own. The constructor opens both sockets
 * and then starts serve(), which polls, receives, builds a packet with reply() and sends it. The
 * setters and serve() share behaviour_ under mutex_, and serve() copies it once per request, so a
 * change applies to requests whose copy is made after it.
 */
#include "SntpResponder.h"

#include "core/nettime/NtpPacket.h"
#include "core/nettime/NtpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace velunor::test {
namespace {

int boundLoopbackSocket(uint16_t& port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // The kernel then attaches each datagram's arrival time, which recvmsg() delivers as control
    // data.
    setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address leaves port 0, so the kernel picks a free port and getsockname() has to
    // read it back.
    bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Receives one datagram; waitedNs: how long it had been waiting in the kernel.
ssize_t receiveFrom(int fd, uint8_t* buffer, size_t size, sockaddr_in& from, int64_t& waitedNs)
{
    iovec data{buffer, size};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t received = recvmsg(fd, &message, 0);
    waitedNs = received >= 0 ? kernelWaitNs(message) : 0;
    return received;
}

}  // namespace

SntpResponder::SntpResponder(const IClock& clock) : clock_(clock)
{
    socket_ = boundLoopbackSocket(port_);
    uint16_t forgerPort = 0;
    forger_ = boundLoopbackSocket(forgerPort);
    // Started last because serve() uses both sockets.
    thread_ = std::thread([this] { serve(); });
}

SntpResponder::~SntpResponder()
{
    stop_ = true;
    // Joining before closing keeps serve() off closed descriptors. An idle thread notices stop_
    // after its 20 ms poll; a delayed reply is finished first.
    thread_.join();
    close(socket_);
    close(forger_);
}

void SntpResponder::setShift(int64_t ticks100ns)
{
    std::lock_guard lock(mutex_);
    behaviour_.shift = ticks100ns;
}

void SntpResponder::setDelayMs(int ms)
{
    std::lock_guard lock(mutex_);
    behaviour_.delayMs = ms;
}

void SntpResponder::setSilent(bool silent)
{
    std::lock_guard lock(mutex_);
    behaviour_.silent = silent;
}

void SntpResponder::setMutation(Mutation mutation)
{
    std::lock_guard lock(mutex_);
    behaviour_.mutation = std::move(mutation);
}

void SntpResponder::setForgeFromOtherPort(bool forge)
{
    std::lock_guard lock(mutex_);
    behaviour_.forge = forge;
}

std::vector<uint8_t> SntpResponder::reply(const uint8_t* request, int64_t shift, int delayMs, int64_t waitedNs) const
{
    std::vector<uint8_t> reply(kNtpPacketSize, 0);
    reply[0] = 0x1C;  // leap 0, version 3, server mode
    reply[1] = 2;     // stratum
    std::copy_n(request + kNtpTransmitOffset, 8, &reply[kNtpOriginateOffset]);
    // The receive time is the request's arrival, however late this thread woke up for it.
    const Ticks received = clock_.utcNow() - waitedNs / 100 + shift;
    writeWireStamp(&reply[kNtpReceiveOffset], stampToWire(stampFromTicks(received)));
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    // The clock is read again after the sleep, so the delay falls between receive and transmit
    // time and the NTP round-trip formula subtracts it as server time.
    writeWireStamp(&reply[kNtpTransmitOffset], stampToWire(stampFromTicks(clock_.utcNow() + shift)));
    return reply;
}

void SntpResponder::serve()
{
    while (!stop_) {
        pollfd watched{socket_, POLLIN, 0};
        if (poll(&watched, 1, 20) <= 0)
            continue;
        uint8_t request[512];
        sockaddr_in client{};
        int64_t waitedNs = 0;
        const ssize_t received = receiveFrom(socket_, request, sizeof request, client, waitedNs);
        // The cast keeps the comparison signed, so a failed receive (-1) is dropped like a short
        // datagram, and neither is counted.
        if (received < static_cast<ssize_t>(kNtpPacketSize))
            continue;
        ++requests_;
        Behaviour behaviour;
        {
            // Copied so that the delay and the mutation run without the lock and setters need not
            // wait for them.
            std::lock_guard lock(mutex_);
            behaviour = behaviour_;
        }
        if (behaviour.silent)
            continue;
        const auto sendFrom = [&](int fd, const std::vector<uint8_t>& reply) {
            sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&client), sizeof client);
        };
        // The forged reply goes first, undelayed and unmutated, 3600 s ahead of the real one's
        // shift.
        if (behaviour.forge)
            sendFrom(forger_, reply(request, behaviour.shift + 3600 * kTicksPerSecond, 0, waitedNs));
        std::vector<uint8_t> answer = reply(request, behaviour.shift, behaviour.delayMs, waitedNs);
        if (behaviour.mutation)
            behaviour.mutation(answer);
        sendFrom(socket_, answer);
    }
}

}  // namespace velunor::test
