#include "core/nettime/SntpClient.h"

#include "core/nettime/NtpPacket.h"
#include "core/nettime/NtpReplyCheck.h"
#include "core/nettime/NtpSocket.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cerrno>

namespace velunor {
namespace {

thread_local int t_lastError = 0;

}  // namespace

void readNtpReplyTimes(const uint8_t* packet, NtpStamp t1, NtpStamp t4, NtpReply& reply)
{
    reply.originate = t1;
    reply.receive = stampFromWireNear(readWireStamp(&packet[kNtpReceiveOffset]), t1);
    reply.transmit = stampFromWireNear(readWireStamp(&packet[kNtpTransmitOffset]), t1);
    reply.destination = t4;
    reply.offset = (stampDiff(reply.receive, t1) + stampDiff(reply.transmit, t4)) * 0.5;
    reply.delay = std::max(0.0, stampDiff(t4, t1) - stampDiff(reply.transmit, reply.receive));
    reply.rootDelay = readShortSeconds(&packet[kNtpRootDelayOffset]);
    reply.rootDispersion = readShortSeconds(&packet[kNtpRootDispersionOffset]);
}

SntpClient::SntpClient(const IClock& clock, HostResolver resolver) : clock_(clock), resolver_(std::move(resolver)) {}

int SntpClient::getLastError() { return t_lastError; }

bool SntpClient::fail(int code)
{
    t_lastError = code;
    return false;
}

bool SntpClient::queryServer(const std::string& host, NtpReply& reply, uint16_t port, const Cancellation* cancel)
{
    NtpSocket socket;
    if (!socket.open())
        return fail(errno);

    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &server.sin_addr) != 1) {
        const int lookup = lookupHostIPv4(host, timeoutMs, resolver_, server.sin_addr, cancel);
        if (cancel && cancel->isCancelled())
            return fail(ECANCELED);
        if (lookup != 0)
            return fail(lookup);
    }
    if (!socket.connect(server))
        return fail(errno);

    const NtpStamp t1 = stampNow(clock_);
    const NtpPacket request = buildNtpRequest(t1);
    if (!socket.send(request.data(), request.size()))
        return fail(errno);
    // A datagram that is not the answer to this request (a late answer to an earlier one, a
    // forgery) is dropped and the answer waited for until the time-out, so that it cannot spoil
    // the exchange.
    const int64_t deadlineNs = clock_.monotonicNs() + static_cast<int64_t>(timeoutMs) * 1'000'000;
    uint8_t buffer[kNtpReplyBufferSize] = {};
    int64_t waitedNs = 0;
    ssize_t length = -1;
    NtpReplyFault fault = NtpReplyFault::OriginateMismatch;
    while (fault == NtpReplyFault::OriginateMismatch) {
        const int64_t leftNs = std::max<int64_t>(deadlineNs - clock_.monotonicNs(), 0);
        const auto leftMs = static_cast<unsigned>((leftNs + 999'999) / 1'000'000);
        if (leftNs == 0 || socket.waitReadable(leftMs, cancel ? cancel->fd() : -1) != NtpSocket::WaitResult::Readable)
            return fail(cancel && cancel->isCancelled() ? ECANCELED : ETIMEDOUT);
        length = socket.receive(buffer, sizeof buffer, waitedNs);
        if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;  // readable, yet nothing to read (a datagram dropped for its checksum)
        if (length < 0)
            return fail(errno);
        // RFC 4330 section 5: a client must not use a reply that fails these checks.
        fault = checkNtpReply(buffer, static_cast<size_t>(length), &request[kNtpTransmitOffset]);
    }
    // T4 is when the reply arrived, not when this thread got round to reading it: the kernel's
    // receive stamp takes the wake-up delay of a busy machine out of the offset.
    const NtpStamp t4 = stampFromTicks(clock_.utcNow() - waitedNs / 100);
    if (fault == NtpReplyFault::KissOfDeath) {
        reply.kiss = ntpKissCode(buffer);
        reply.poll = static_cast<int8_t>(buffer[kNtpPollOffset]);
    }
    if (fault != NtpReplyFault::None)
        return fail(EBADMSG);

    readNtpReplyTimes(buffer, t1, t4, reply);
    return true;
}

}  // namespace velunor
