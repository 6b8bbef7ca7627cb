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
    if (socket.waitReadable(timeoutMs, cancel ? cancel->fd() : -1) != NtpSocket::WaitResult::Readable)
        return fail(cancel && cancel->isCancelled() ? ECANCELED : ETIMEDOUT);

    uint8_t buffer[kNtpReplyBufferSize] = {};
    int64_t waitedNs = 0;
    const ssize_t length = socket.receive(buffer, sizeof buffer, waitedNs);
    if (length < 0)
        return fail(errno);
    // T4 is when the reply arrived, not when this thread got round to reading it: the kernel's
    // receive stamp takes the wake-up delay of a busy machine out of the offset.
    const NtpStamp t4 = stampFromTicks(clock_.utcNow() - waitedNs / 100);
    // RFC 4330 section 5: a client must not use a reply that fails these checks.
    const NtpReplyFault fault = checkNtpReply(buffer, static_cast<size_t>(length), &request[kNtpTransmitOffset]);
    if (fault == NtpReplyFault::KissOfDeath) {
        reply.kiss = ntpKissCode(buffer);
        reply.poll = static_cast<int8_t>(buffer[kNtpPollOffset]);
    }
    if (fault != NtpReplyFault::None)
        return fail(EBADMSG);

    reply.originate = t1;
    reply.receive = stampFromWireNear(readWireStamp(&buffer[kNtpReceiveOffset]), t1);
    reply.transmit = stampFromWireNear(readWireStamp(&buffer[kNtpTransmitOffset]), t1);
    reply.destination = t4;
    reply.offset = (stampDiff(reply.receive, t1) + stampDiff(reply.transmit, t4)) * 0.5;
    reply.delay = std::max(0.0, stampDiff(t4, t1) - stampDiff(reply.transmit, reply.receive));
    reply.rootDelay = readShortSeconds(&buffer[kNtpRootDelayOffset]);
    reply.rootDispersion = readShortSeconds(&buffer[kNtpRootDispersionOffset]);
    return true;
}

}  // namespace velunor
