/*
 * Runs one TLS client connection over a non-blocking socket and turns each outcome into an
 * NtsFailure. open() loads the trusted authorities, connects by TCP, sets up the session and
 * drives the handshake; write(), read() and exportKey() then work on that session, so open() must
 * have succeeded first. Calls that would block go through waitFor(), which watches the socket and
 * the cancellation together and measures against an absolute deadline. Passing the same deadline
 * to several calls therefore bounds them as a whole.
 */
#include "core/nts/TlsChannel.h"

#include <arpa/inet.h>
#include <gnutls/gnutls.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velunor {
namespace {

// RFC 8915 section 3: TLS 1.3 or later only.
constexpr const char* kPriorities = "NORMAL:-VERS-ALL:+VERS-TLS1.3";

// inet_pton writes 4 bytes for IPv4 and 16 for IPv6, so an in6_addr has room for either; the
// parsed value itself is not used.
bool isAddressLiteral(const std::string& name)
{
    in6_addr any;
    return inet_pton(AF_INET, name.c_str(), &any) == 1 || inet_pton(AF_INET6, name.c_str(), &any) == 1;
}

// Waits for events on fd until the deadline; a readable cancellation ends the wait.
NtsFailure waitFor(int fd, short events, Deadline deadline, const Cancellation* cancel)
{
    for (;;) {
        if (cancel && cancel->isCancelled())
            return NtsFailure::Cancelled;
        // Rounded up, so 0.3 ms left becomes a wait of 1 ms and not 0, which would report a
        // timeout before the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return NtsFailure::TimedOut;
        // The cancellation's entry keeps revents 0 when poll is given only the first entry, so the
        // test after poll holds in both cases.
        pollfd watched[2] = {{fd, events, 0}, {cancel ? cancel->fd() : -1, POLLIN, 0}};
        const int ready = poll(watched, cancel && cancel->fd() >= 0 ? 2 : 1, static_cast<int>(left.count()));
        // Cancellation wins when both are ready. An error or hang-up on the socket also counts as
        // ready here; the caller's next call on the socket or session finds out which.
        if (ready > 0)
            return watched[1].revents ? NtsFailure::Cancelled : NtsFailure::None;
        // A poll that ran out of time or was interrupted by a signal goes round again, and the
        // time left is worked out afresh.
        if (ready < 0 && errno != EINTR)
            return NtsFailure::NetworkError;
    }
}

NtsFailure handshakeFailure(int code, gnutls_session_t session)
{
    switch (code) {
    case GNUTLS_E_CERTIFICATE_VERIFICATION_ERROR:
    case GNUTLS_E_CERTIFICATE_ERROR:
        return NtsFailure::Certificate;
    case GNUTLS_E_NO_APPLICATION_PROTOCOL:
    case GNUTLS_E_UNSUPPORTED_VERSION_PACKET:
        return NtsFailure::NoNtsOffered;
    // A server that shares no application protocol with us may say so by a fatal alert, so the
    // alert itself must be read to tell that case from other refusals.
    case GNUTLS_E_FATAL_ALERT_RECEIVED:
        return gnutls_alert_get(session) == GNUTLS_A_NO_APPLICATION_PROTOCOL ? NtsFailure::NoNtsOffered
                                                                             : NtsFailure::Refused;
    default:
        return NtsFailure::Refused;
    }
}

}  // namespace

void TlsChannel::CredentialsRelease::operator()(gnutls_certificate_credentials_t credentials) const
{
    gnutls_certificate_free_credentials(credentials);
}

void TlsChannel::SessionRelease::operator()(gnutls_session_t session) const { gnutls_deinit(session); }

TlsChannel::~TlsChannel()
{
    // The session goes before its socket and, since credentials_ is declared earlier and so
    // destroyed later, before the credentials it points to.
    session_.reset();
    if (fd_ >= 0)
        close(fd_);
}

NtsFailure TlsChannel::open(const std::string& name, const sockaddr_storage& address, const std::string& alpn,
                            const TlsTrust& trust, Deadline deadline, const Cancellation* cancel)
{
    gnutls_certificate_credentials_t credentials = nullptr;
    if (gnutls_certificate_allocate_credentials(&credentials) < 0)
        return NtsFailure::NetworkError;
    credentials_.reset(credentials);
    // Both calls return the number of certificates loaded or a negative error, so the test below
    // catches a failure and an empty store alike, before any connection is made.
    const int authorities = trust.authorityFile.empty()
                                ? gnutls_certificate_set_x509_system_trust(credentials)
                                : gnutls_certificate_set_x509_trust_file(credentials, trust.authorityFile.c_str(),
                                                                         GNUTLS_X509_FMT_PEM);
    if (authorities <= 0)
        return NtsFailure::Certificate;  // nobody to trust: no certificate could pass

    if (const NtsFailure failure = connect(address, deadline, cancel); failure != NtsFailure::None)
        return failure;

    gnutls_session_t session = nullptr;
    if (gnutls_init(&session, GNUTLS_CLIENT | GNUTLS_NONBLOCK) < 0)
        return NtsFailure::NetworkError;
    session_.reset(session);
    if (gnutls_priority_set_direct(session, kPriorities, nullptr) < 0 ||
        gnutls_credentials_set(session, GNUTLS_CRD_CERTIFICATE, credentials) < 0)
        return NtsFailure::NetworkError;
    // Server name indication carries host names only (RFC 6066 section 3); the certificate
    // check takes an address as well and then looks for it among the IP addresses of the SAN.
    if (!isAddressLiteral(name))
        gnutls_server_name_set(session, GNUTLS_NAME_DNS, name.data(), name.size());
    // Makes the handshake itself check chain and name; a mismatch comes back as a verification
    // error, which handshakeFailure() reports as Certificate. GnuTLS keeps the pointer, so name
    // must outlive the handshake.
    gnutls_session_set_verify_cert(session, name.c_str(), 0);
    gnutls_datum_t protocol{reinterpret_cast<unsigned char*>(const_cast<char*>(alpn.data())),
                            static_cast<unsigned>(alpn.size())};
    // With flags 0 the handshake can succeed without an agreed protocol, which is why the selected
    // one is compared afterwards.
    gnutls_alpn_set_protocols(session, &protocol, 1, 0);
    gnutls_transport_set_int(session, fd_);
    gnutls_handshake_set_timeout(session, 0);  // the deadline bounds it

    if (const NtsFailure failure = handshake(deadline, cancel); failure != NtsFailure::None)
        return failure;
    // A server that left ALPN out of its answer is a TLS server, but not one for NTS.
    gnutls_datum_t selected{};
    if (gnutls_alpn_get_selected_protocol(session, &selected) < 0 || selected.size != alpn.size() ||
        std::memcmp(selected.data, alpn.data(), alpn.size()) != 0)
        return NtsFailure::NoNtsOffered;
    return NtsFailure::None;
}

NtsFailure TlsChannel::connect(const sockaddr_storage& address, Deadline deadline, const Cancellation* cancel)
{
    fd_ = socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return NtsFailure::NetworkError;
    // The exchange is a few small records each way: waiting to fill a segment (Nagle) against the
    // server's delayed acknowledgement would add some 40 ms to every key establishment.
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const socklen_t length = address.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), length) != 0 && errno != EINPROGRESS)
        return errno == ECONNREFUSED ? NtsFailure::Refused : NtsFailure::NetworkError;
    // Writable means the connection attempt has ended, not that it succeeded; SO_ERROR below holds
    // the result.
    if (const NtsFailure failure = waitFor(fd_, POLLOUT, deadline, cancel); failure != NtsFailure::None)
        return failure;
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        return error == ECONNREFUSED ? NtsFailure::Refused : NtsFailure::NetworkError;
    return NtsFailure::None;
}

NtsFailure TlsChannel::handshake(Deadline deadline, const Cancellation* cancel)
{
    for (;;) {
        const int result = gnutls_handshake(session_.get());
        if (result == GNUTLS_E_SUCCESS)
            return NtsFailure::None;
        // Non-fatal codes, such as a call that would block, mean the handshake is unfinished:
        // wait, then call it again.
        if (gnutls_error_is_fatal(result))
            return handshakeFailure(result, session_.get());
        if (const NtsFailure failure = waitForSession(deadline, cancel); failure != NtsFailure::None)
            return failure;
    }
}

NtsFailure TlsChannel::waitForSession(Deadline deadline, const Cancellation* cancel) const
{
    // GnuTLS reports 1 if it was last stopped while sending and 0 while receiving. The direction
    // need not match the caller's: a handshake alternates between both.
    return waitFor(fd_, gnutls_record_get_direction(session_.get()) == 1 ? POLLOUT : POLLIN, deadline, cancel);
}

NtsFailure TlsChannel::write(std::span<const uint8_t> data, Deadline deadline, const Cancellation* cancel)
{
    while (!data.empty()) {
        // One call sends at most one record, up to 16384 bytes: of 20000 bytes, at least 3616 are
        // left for another round. After a would-block result data is unchanged, as GnuTLS requires
        // the same arguments on the retry.
        const ssize_t sent = gnutls_record_send(session_.get(), data.data(), data.size());
        if (sent > 0) {
            data = data.subspan(static_cast<size_t>(sent));
            continue;
        }
        if (sent != GNUTLS_E_AGAIN && sent != GNUTLS_E_INTERRUPTED)
            return NtsFailure::NetworkError;
        if (const NtsFailure failure = waitForSession(deadline, cancel); failure != NtsFailure::None)
            return failure;
    }
    return NtsFailure::None;
}

NtsFailure TlsChannel::read(std::vector<uint8_t>& into, bool& closed, Deadline deadline, const Cancellation* cancel)
{
    closed = false;
    uint8_t buffer[4096];
    for (;;) {
        // Tried before any wait: bytes already held inside the session would not make the socket
        // readable, and polling first could stall until the deadline.
        const ssize_t received = gnutls_record_recv(session_.get(), buffer, sizeof buffer);
        if (received > 0) {
            into.insert(into.end(), buffer, buffer + received);
            return NtsFailure::None;
        }
        // A server may close without a TLS close notice once it has said all (RFC 8915 section 4).
        if (received == 0 || received == GNUTLS_E_PREMATURE_TERMINATION) {
            // Nothing is appended in this case, so the caller must look at closed as well as the
            // result.
            closed = true;
            return NtsFailure::None;
        }
        if (received != GNUTLS_E_AGAIN && received != GNUTLS_E_INTERRUPTED)
            return NtsFailure::NetworkError;
        if (const NtsFailure failure = waitForSession(deadline, cancel); failure != NtsFailure::None)
            return failure;
    }
}

bool TlsChannel::exportKey(const std::string& label, std::span<const uint8_t> context, std::span<uint8_t> key) const
{
    // Derived locally from the session's secrets, with nothing sent; the peer gets the same bytes
    // from the same label, context and length. The size of key decides how much is produced.
    return gnutls_prf_rfc5705(session_.get(), label.size(), label.data(), context.size(),
                              reinterpret_cast<const char*>(context.data()), key.size(),
                              reinterpret_cast<char*>(key.data())) == GNUTLS_E_SUCCESS;
}

}  // namespace velunor
