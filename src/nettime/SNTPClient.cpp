#include "nettime/SNTPClient.h"

#include "nettime/NtpPacket.h"
#include "nettime/NtpReplyCheck.h"
#include "nettime/NtpSocket.h"

#include <arpa/inet.h>

#include <cerrno>

namespace velunor {
namespace {

thread_local int t_lastError = 0;

}  // namespace

CSNTPClient::CSNTPClient(const IClock& clock, HostResolver resolver) : clock_(clock), resolver_(std::move(resolver)) {}

int CSNTPClient::GetLastError() { return t_lastError; }

bool CSNTPClient::Fail(int code)
{
    t_lastError = code;
    return false;
}

bool CSNTPClient::QueryServer(const std::string& host, tNtpReply& reply, uint16_t port)
{
    CNtpSocket socket;
    if (!socket.Open())
        return Fail(errno);

    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &server.sin_addr) != 1) {
        const int lookup = LookupHostIPv4(host, nTimeoutMs, resolver_, server.sin_addr);
        if (lookup != 0)
            return Fail(lookup);
    }
    if (!socket.Connect(server))
        return Fail(errno);

    const tNtpStamp t1 = StampNow(clock_);
    const tNtpPacket request = BuildNtpRequest(t1);
    if (!socket.Send(request.data(), request.size()))
        return Fail(errno);
    if (socket.WaitReadable(nTimeoutMs) != CNtpSocket::WaitResult::Readable)
        return Fail(ETIMEDOUT);

    uint8_t buffer[kNtpReplyBufferSize] = {};
    int64_t waitedNs = 0;
    const ssize_t length = socket.Receive(buffer, sizeof buffer, waitedNs);
    if (length < 0)
        return Fail(errno);
    // T4 is when the reply arrived, not when this thread got round to reading it: the kernel's
    // receive stamp takes the wake-up delay of a busy machine out of the offset.
    const tNtpStamp t4 = StampFromFileTime(clock_.UtcNow() - waitedNs / 100);
    // RFC 4330 section 5: a client must not use a reply that fails these checks.
    if (CheckNtpReply(buffer, static_cast<size_t>(length), &request[kNtpTransmitOffset]) != NtpReplyFault::None)
        return Fail(EBADMSG);

    reply.tsOriginate = t1;
    reply.tsReceive = StampFromWireNear(ReadWireStamp(&buffer[kNtpReceiveOffset]), t1);
    reply.tsTransmit = StampFromWireNear(ReadWireStamp(&buffer[kNtpTransmitOffset]), t1);
    reply.tsDestination = t4;
    reply.dOffset = (StampDiff(reply.tsReceive, t1) + StampDiff(reply.tsTransmit, t4)) * 0.5;
    return true;
}

}  // namespace velunor
