#include "core/nettime/SntpClient.h"

#include "core/nettime/NtpPacket.h"
#include "core/nettime/NtpReplyCheck.h"
#include "core/nettime/NtpSocket.h"

#include <algorithm>
#include <cerrno>

namespace velunor {
namespace {

thread_local int t_lastError = 0;

}  // namespace

bool readNtpReplyTimes(const uint8_t* packet, NtpStamp t1, NtpStamp t4, NtpReply& reply)
{
    reply.originate = t1;
    reply.receive = stampFromWireNear(readWireStamp(&packet[kNtpReceiveOffset]), t1);
    reply.transmit = stampFromWireNear(readWireStamp(&packet[kNtpTransmitOffset]), t1);
    reply.destination = t4;
    reply.offset = (stampDiff(reply.receive, t1) + stampDiff(reply.transmit, t4)) * 0.5;
    reply.delay = stampDiff(t4, t1) - stampDiff(reply.transmit, reply.receive);
    reply.rootDelay = readShortSeconds(&packet[kNtpRootDelayOffset]);
    reply.rootDispersion = readShortSeconds(&packet[kNtpRootDispersionOffset]);
    // The server claims to have held the request longer than the whole exchange took: its
    // stamps, or this clock between T1 and T4, cannot be trusted.
    return reply.delay >= 0;
}

SntpClient::SntpClient(const IClock& clock) : clock_(clock) {}

int SntpClient::getLastError() { return t_lastError; }

bool SntpClient::fail(int code)
{
    t_lastError = code;
    return false;
}

bool SntpClient::queryServer(const NetAddress& server, NtpReply& reply, uint16_t port, const Cancellation* cancel)
{
    NtpSocket socket;
    if (!socket.open(server.family()))
        return fail(errno);
    const sockaddr_storage to = server.withPort(port);
    if (!socket.connect(reinterpret_cast<const sockaddr&>(to), server.length()))
        return fail(errno);

    const NtpStamp t1 = stampNow(clock_);
    const NtpPacket request = buildNtpRequest(t1);
    if (!socket.send(request.data(), request.size()))
        return fail(errno);
    // A datagram that fails a check (garbage, a late answer to an earlier request, a forgery)
    // is dropped and the answer waited for until the time-out, so that it cannot spoil the
    // exchange. Only a kiss-o'-death that answers this very request ends the wait.
    const int64_t deadlineNs = clock_.monotonicNs() + static_cast<int64_t>(timeoutMs) * 1'000'000;
    uint8_t buffer[kNtpReplyBufferSize] = {};
    int64_t waitedNs = 0;
    ssize_t length = -1;
    bool refusedAny = false;
    NtpReplyFault fault = NtpReplyFault::TooShort;
    while (fault != NtpReplyFault::None && fault != NtpReplyFault::KissOfDeath) {
        const int64_t leftNs = std::max<int64_t>(deadlineNs - clock_.monotonicNs(), 0);
        const auto leftMs = static_cast<unsigned>((leftNs + 999'999) / 1'000'000);
        if (leftNs == 0 || socket.waitReadable(leftMs, cancel ? cancel->fd() : -1) != NtpSocket::WaitResult::Readable)
            return fail(cancel && cancel->isCancelled() ? ECANCELED : refusedAny ? EBADMSG : ETIMEDOUT);
        length = socket.receive(buffer, sizeof buffer, waitedNs);
        if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;  // readable, yet nothing to read (a datagram dropped for its checksum)
        if (length < 0)
            return fail(errno);
        // RFC 4330 section 5: a client must not use a reply that fails these checks.
        fault = checkNtpReply(buffer, static_cast<size_t>(length), &request[kNtpTransmitOffset]);
        refusedAny = refusedAny || fault != NtpReplyFault::None;
    }
    // T4 is when the reply arrived, not when this thread got round to reading it: the kernel's
    // receive stamp takes the wake-up delay of a busy machine out of the offset.
    const NtpStamp t4 = stampOfArrival(clock_, waitedNs);
    if (fault == NtpReplyFault::KissOfDeath) {
        reply.kiss = ntpKissCode(buffer);
        reply.poll = static_cast<int8_t>(buffer[kNtpPollOffset]);
    }
    if (fault != NtpReplyFault::None)
        return fail(EBADMSG);

    if (!readNtpReplyTimes(buffer, t1, t4, reply))
        return fail(EBADMSG);
    return true;
}

}  // namespace velunor
