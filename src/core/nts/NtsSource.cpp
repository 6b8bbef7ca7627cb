/*
 * Gets authenticated time from one server in two stages: establish obtains keys, cookies and the
 * NTP address over TLS, and exchange spends one cookie on a UDP request and waits for its sealed
 * reply. query runs the first stage only when keys or cookies are lacking or the address has
 * changed. The stages share keys_, jar_, ntpServer_ and ntpPort_, and exchange relies on query
 * having made sure that keys and at least one cookie are there. Each stage has its own timeoutMs,
 * so a query that needs both can take about twice that.
 */
#include "core/nts/NtsSource.h"

#include "core/nettime/NtpPacket.h"
#include "core/nettime/NtpReplyCheck.h"
#include "core/nettime/NtpSocket.h"
#include "core/nts/AesSivCmac.h"
#include "core/nts/NtsKeyEstablishment.h"
#include "core/nts/NtsPacket.h"

#include <arpa/inet.h>
#include <gnutls/crypto.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velunor {
namespace {

// NTS extension fields are an NTPv4 feature (RFC 8915 section 5.7).
constexpr uint8_t kNtpV4ClientFirstByte = 4 << 3 | kNtpModeClient;
// A reply brings the cookies asked for, each about as long as the one sent.
constexpr size_t kReplyBufferSize = 2048;

bool sameAddress(const sockaddr_storage& a, const sockaddr_storage& b)
{
    // The family of a sets how many bytes count; the port is among them, so the same host on
    // another port is a different address.
    const size_t length = a.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    return a.ss_family == b.ss_family && std::memcmp(&a, &b, length) == 0;
}

Deadline deadlineIn(uint32_t timeoutMs)
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
}

unsigned msLeft(Deadline deadline)
{
    // Rounding up keeps 0 for a deadline that has passed: 0.4 ms left gives 1. A negative rest is
    // raised to 0, as the cast to unsigned would make it a huge wait.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<unsigned>(std::max<int64_t>(left.count(), 0));
}

}  // namespace

NtsSource::NtsSource(std::string name, TlsTrust trust, const IClock& clock, HostResolver resolver)
    : name_(std::move(name)), trust_(std::move(trust)), clock_(clock), resolver_(std::move(resolver))
{
}

NtsFailure NtsSource::query(const sockaddr_storage& keAddress, NtpReply& reply, const Cancellation* cancel)
{
    // Keys and cookies belong to the server they came from, so a new address drops both.
    if (keys_ && !sameAddress(keAddress, keAddress_))
        forget();
    if (!keys_ || jar_.empty()) {
        if (const NtsFailure failure = establish(keAddress, cancel); failure != NtsFailure::None)
            return failure;
    }
    return exchange(reply, cancel);
}

void NtsSource::forget()
{
    // ntpServer_ and ntpPort_ may stay, since without keys the next query goes through establish,
    // which sets them again.
    keys_.reset();
    jar_.clear();
}

NtsFailure NtsSource::establish(const sockaddr_storage& keAddress, const Cancellation* cancel)
{
    // Old state goes first and keys_ is set only near the end, so a failure on the way leaves no
    // keys and the next query starts over.
    forget();
    const Deadline deadline = deadlineIn(timeoutMs);
    ++keyEstablishments_;
    NtsKeyEstablishment established = establishNtsKeys(name_, keAddress, trust_, deadline, cancel);
    if (established.failure != NtsFailure::None)
        return established.failure;

    // RFC 8915 section 4.1.7 and 4.1.8: NTP goes where the server says, else to the address
    // key establishment used, on port 123 unless the server names another.
    const NtsKeResponse& response = established.response;
    ntpPort_ = response.ntpPort.value_or(kNtpPort);
    if (response.ntpServer.empty()) {
        ntpServer_ = NetAddress::fromSocketAddress(reinterpret_cast<const sockaddr*>(&keAddress));
    } else if (!(ntpServer_ = NetAddress::parse(response.ntpServer))) {
        std::vector<NetAddress> found;
        // The lookup gets what the TLS exchange left of the time: of 3000 ms with 1200 spent,
        // 1800.
        if (lookupHost(response.ntpServer, msLeft(deadline), resolver_, found, cancel) != 0 || found.empty())
            return cancel && cancel->isCancelled() ? NtsFailure::Cancelled : NtsFailure::NetworkError;
        ntpServer_ = found.front();
    }
    if (!ntpServer_)
        return NtsFailure::NetworkError;
    keys_ = std::move(established.keys);
    keAddress_ = keAddress;
    // The parser accepts neither an empty cookie nor an answer without any, so the jar holds at
    // least one after this.
    for (NtsCookie& cookie : established.response.cookies)
        jar_.add(std::move(cookie));
    return NtsFailure::None;
}

NtsFailure NtsSource::exchange(NtpReply& reply, const Cancellation* cancel)
{
    // The socket and the random identifier come before the cookie is taken, so a failure in either
    // costs no cookie.
    NtpSocket socket;
    const sockaddr_storage server = ntpServer_->withPort(ntpPort_);
    if (!socket.open(ntpServer_->family()) ||
        !socket.connect(reinterpret_cast<const sockaddr&>(server), ntpServer_->length()))
        return NtsFailure::NetworkError;
    NtsUniqueId uniqueId{};
    if (gnutls_rnd(GNUTLS_RND_RANDOM, uniqueId.data(), uniqueId.size()) != 0)
        return NtsFailure::NetworkError;
    const AesSivCmac clientToServer(keys_->clientToServer);
    const AesSivCmac serverToClient(keys_->serverToClient);

    // The cookie leaves the jar now, whether or not an answer comes (section 5.7: never twice).
    const NtsCookie cookie = *jar_.take();
    const NtpStamp t1 = stampNow(clock_);
    NtpPacket header = buildNtpRequest(t1);
    header[0] = kNtpV4ClientFirstByte;
    // The server gives one cookie for the one sent and one for each placeholder. If the jar held
    // 5, taking one leaves 4, 3 placeholders go out, and the 4 new cookies fill it to 8.
    const std::vector<uint8_t> request =
        buildNtsRequest(header, uniqueId, cookie, kNtsMaxCookies - 1 - jar_.size(), clientToServer);
    // This is also where a cipher whose key setup failed shows up, as its seal returns nothing.
    if (request.empty())
        return NtsFailure::NetworkError;
    if (!socket.send(request.data(), request.size()))
        return errno == ECONNREFUSED ? NtsFailure::Refused : NtsFailure::NetworkError;

    // A datagram that is not our authentic answer is dropped and the answer waited for, so that
    // a forgery cannot spoil the exchange; when only such datagrams came, the query says so.
    const Deadline deadline = deadlineIn(timeoutMs);
    bool refusedAny = false;
    uint8_t buffer[kReplyBufferSize];
    for (;;) {
        // The time left is worked out anew on each pass, so a stream of unwanted datagrams cannot
        // extend the wait.
        const unsigned leftMs = msLeft(deadline);
        if (leftMs == 0 || socket.waitReadable(leftMs, cancel ? cancel->fd() : -1) != NtpSocket::WaitResult::Readable) {
            // Cancelling can end the wait through its descriptor, so it is tested before the
            // result is put down to time.
            if (cancel && cancel->isCancelled())
                return NtsFailure::Cancelled;
            return refusedAny ? NtsFailure::NotAuthentic : NtsFailure::TimedOut;
        }
        int64_t waitedNs = 0;
        const ssize_t length = socket.receive(buffer, sizeof buffer, waitedNs);
        // Readable, yet nothing to read: wait again within the same deadline.
        if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (length < 0)
            return errno == ECONNREFUSED ? NtsFailure::Refused : NtsFailure::NetworkError;
        // T4 is when the reply arrived (the kernel's stamp), before any time spent checking it.
        const NtpStamp t4 = stampOfArrival(clock_, waitedNs);
        const NtsReplyCheck check =
            checkNtsReply({buffer, static_cast<size_t>(length)}, uniqueId, &header[kNtpTransmitOffset], serverToClient);
        if (check.verdict == NtsReplyCheck::Verdict::Nak) {
            // The server could not read the cookie, so the others are dropped with the keys and
            // the next query establishes new ones.
            forget();
            return NtsFailure::NtsNak;
        }
        if (check.verdict == NtsReplyCheck::Verdict::NotAuthentic) {
            refusedAny = true;
            continue;
        }
        // The cookies are kept before the time is checked: they came sealed, and stay usable even
        // if the reply is then refused.
        for (const NtsCookie& fresh : check.cookies)
            jar_.add(fresh);
        const NtpReplyFault fault = checkNtpReply(buffer, static_cast<size_t>(length), &header[kNtpTransmitOffset]);
        if (fault == NtpReplyFault::KissOfDeath) {
            // The kiss code and poll are handed to the caller, though the query still ends as
            // BadReply.
            reply.kiss = ntpKissCode(buffer);
            reply.poll = static_cast<int8_t>(buffer[kNtpPollOffset]);
        }
        if (fault != NtpReplyFault::None)
            return NtsFailure::BadReply;
        return readNtpReplyTimes(buffer, t1, t4, reply) ? NtsFailure::None : NtsFailure::BadReply;
    }
}

}  // namespace velunor
