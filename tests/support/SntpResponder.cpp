/*
 * Answers SNTP requests on a loopback socket from one thread, bending each answer as the test has
 * set. The setters change a shared behaviour under the mutex, and the thread takes a copy of it
 * for each request, so a change applies from the next request on. An answer is built with its
 * stamps first, then altered, held back and sent, optionally after a forged reply or an extra
 * datagram. Requests are handled one at a time, so a delay also holds up those queued behind it.
 */
#include "support/SntpResponder.h"

#include "core/nettime/NetAddress.h"
#include "core/nettime/NtpPacket.h"
#include "core/nettime/NtpSocket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace velunor::test {
namespace {

// port: the port to bind (0 for any), then the one bound, or 0 when binding failed.
int boundLoopbackSocket(const std::string& host, uint16_t& port)
{
    const NetAddress at = NetAddress::parse(host).value();
    const int fd = socket(at.family(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Makes the kernel stamp each datagram on arrival; receiveFrom needs that stamp to tell how
    // long a request waited.
    setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    sockaddr_storage address = at.withPort(port);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), at.length()) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        port = 0;
        // The descriptor is returned even when binding failed, so that the destructor can close
        // it; port 0 carries the failure.
        return fd;
    }
    port = ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);  // same place in both families
    return fd;
}

// Receives one datagram; waitedNs: how long it had been waiting in the kernel.
ssize_t receiveFrom(int fd, uint8_t* buffer, size_t size, sockaddr_storage& from, int64_t& waitedNs)
{
    iovec data{buffer, size};
    // Room for one control message with a timespec, the form in which the arrival stamp is
    // delivered, aligned as its header requires.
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

SntpResponder::SntpResponder(const IClock& clock, const std::string& address, uint16_t port)
    : clock_(clock), address_(address), port_(port)
{
    socket_ = boundLoopbackSocket(address, port_);
    uint16_t forgerPort = 0;
    // Same address but a free port of its own, so a forged reply differs from a real one in its
    // source port.
    forger_ = boundLoopbackSocket(address, forgerPort);
    // Started last, because serve() uses both sockets at once.
    thread_ = std::thread([this] { serve(); });
}

SntpResponder::~SntpResponder()
{
    // The thread sees the flag after its current request or at the latest after a 20 ms poll, and
    // the sockets are closed only once it has ended.
    stop_ = true;
    thread_.join();
    close(socket_);
    close(forger_);
}

void SntpResponder::setShift(HundredNanoseconds shift)
{
    std::lock_guard lock(mutex_);
    behaviour_.shift = shift;
}

void SntpResponder::setDelayMs(int ms)
{
    std::lock_guard lock(mutex_);
    behaviour_.delayMs = ms;
}

void SntpResponder::setReturnHoldMs(int maxMs)
{
    std::lock_guard lock(mutex_);
    behaviour_.returnHoldMaxMs = maxMs;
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

void SntpResponder::setKissOfDeath(const std::string& code, int pollExponent)
{
    std::lock_guard lock(mutex_);
    behaviour_.kiss = code;
    behaviour_.pollExponent = pollExponent;
}

void SntpResponder::setRootDistance(double rootDelaySeconds, double rootDispersionSeconds)
{
    std::lock_guard lock(mutex_);
    behaviour_.rootDelay = rootDelaySeconds;
    behaviour_.rootDispersion = rootDispersionSeconds;
}

void SntpResponder::setForgeFromOtherPort(bool forge)
{
    std::lock_guard lock(mutex_);
    behaviour_.forge = forge;
}

void SntpResponder::setDatagramFirst(Mutation mutation)
{
    std::lock_guard lock(mutex_);
    behaviour_.first = std::move(mutation);
}

std::vector<uint8_t> SntpResponder::reply(const uint8_t* request, const Behaviour& behaviour, int64_t waitedNs) const
{
    const HundredNanoseconds shift = behaviour.shift;
    std::vector<uint8_t> reply(kNtpPacketSize, 0);
    reply[0] = 0x1C;  // leap 0, version 3, server mode
    reply[1] = 2;     // stratum
    writeShortSeconds(&reply[kNtpRootDelayOffset], behaviour.rootDelay);
    writeShortSeconds(&reply[kNtpRootDispersionOffset], behaviour.rootDispersion);
    // A client recognises the answer to its own request by finding its transmit stamp returned
    // here.
    std::copy_n(request + kNtpTransmitOffset, 8, &reply[kNtpOriginateOffset]);
    if (!behaviour.kiss.empty()) {
        reply[0] = 0xDC;  // leap 3: a kiss-o'-death says nothing about time
        reply[1] = 0;
        reply[kNtpPollOffset] = static_cast<uint8_t>(behaviour.pollExponent);
        // At most four characters fit the field; a shorter code leaves the remaining bytes zero.
        std::copy_n(behaviour.kiss.begin(), std::min<size_t>(4, behaviour.kiss.size()), &reply[kNtpReferenceIdOffset]);
    }
    // The receive time is the request's arrival, however late this thread woke up for it.
    const UtcTime received =
        clock_.utcNow() - std::chrono::duration_cast<HundredNanoseconds>(std::chrono::nanoseconds{waitedNs}) + shift;
    writeWireStamp(&reply[kNtpReceiveOffset], stampToWire(stampFromTime(received)));
    // Slept between the two stamps, so the delay shows as the server's processing time, which a
    // client can subtract from the round trip.
    if (behaviour.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(behaviour.delayMs));
    writeWireStamp(&reply[kNtpTransmitOffset], stampToWire(stampFromTime(clock_.utcNow() + shift)));
    return reply;
}

void SntpResponder::serve()
{
    while (!stop_) {
        pollfd watched{socket_, POLLIN, 0};
        if (poll(&watched, 1, 20) <= 0)
            continue;
        uint8_t request[512];
        sockaddr_storage client{};
        int64_t waitedNs = 0;
        const ssize_t received = receiveFrom(socket_, request, sizeof request, client, waitedNs);
        // Anything shorter than a full packet is dropped uncounted, since reply() reads the
        // transmit stamp from it; silent requests are still counted below.
        if (received < static_cast<ssize_t>(kNtpPacketSize))
            continue;
        ++requests_;
        Behaviour behaviour;
        {
            std::lock_guard lock(mutex_);
            // Copied so that the lock is not held through the sleeps and one request sees a single
            // consistent setting.
            behaviour = behaviour_;
        }
        if (behaviour.silent)
            continue;
        const auto sendFrom = [&](int fd, const std::vector<uint8_t>& reply) {
            sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&client),
                   NetAddress::fromSocketAddress(reinterpret_cast<const sockaddr*>(&client))->length());
        };
        if (behaviour.forge) {
            // Starts from default behaviour, so the forgery carries none of the delay or kiss
            // settings, only a time one hour beyond the real answer's, and it is sent first.
            Behaviour forged;
            forged.shift = behaviour.shift + std::chrono::hours{1};
            sendFrom(forger_, reply(request, forged, waitedNs));
        }
        std::vector<uint8_t> answer = reply(request, behaviour, waitedNs);
        if (behaviour.first) {
            // A copy of the answer before its own mutation, so the two alterations do not affect
            // each other.
            std::vector<uint8_t> first = answer;
            behaviour.first(first);
            sendFrom(socket_, first);
        }
        if (behaviour.mutation)
            behaviour.mutation(answer);
        // Slept after the transmit stamp was written, so it looks like a slower return path: a
        // maximum of 5 gives a random 0 to 5000 µs on one leg only, which shifts the measured
        // offset by up to half of that.
        if (behaviour.returnHoldMaxMs > 0) {
            std::uniform_int_distribution<int> holdUs(0, behaviour.returnHoldMaxMs * 1000);
            std::this_thread::sleep_for(std::chrono::microseconds(holdUs(random_)));
        }
        sendFrom(socket_, answer);
    }
}

}  // namespace velunor::test
