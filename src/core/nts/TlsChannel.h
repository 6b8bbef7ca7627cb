#pragma once
// A TLS 1.3 connection to one server for key establishment: TCP to the given address, the
// server's certificate checked for the name the user gave (a host name, or an address in the
// certificate's subject alternative names) against the trusted authorities, and the application
// protocol agreed by ALPN. Every step is bounded by one deadline and ends at once when cancelled.
#include "core/nettime/NtsFailure.h"
#include "platform/Cancellation.h"

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

typedef struct gnutls_session_int* gnutls_session_t;
typedef struct gnutls_certificate_credentials_st* gnutls_certificate_credentials_t;

namespace velunor {

// Whom the certificate must chain to. The program trusts the system's store; a test names the
// file of its own authority instead.
struct TlsTrust {
    std::string authorityFile;  // PEM; empty: the system's trust store
};

using Deadline = std::chrono::steady_clock::time_point;

class TlsChannel {
public:
    ~TlsChannel();  // closes the socket after the session that used it

    // address holds the port to connect to. None once the handshake is done and alpn agreed.
    NtsFailure open(const std::string& name, const sockaddr_storage& address, const std::string& alpn,
                    const TlsTrust& trust, Deadline deadline, const Cancellation* cancel);
    NtsFailure write(std::span<const uint8_t> data, Deadline deadline, const Cancellation* cancel);
    // Appends what arrives next; closed is set when the server has closed the connection.
    NtsFailure read(std::vector<uint8_t>& into, bool& closed, Deadline deadline, const Cancellation* cancel);
    // Keying material of RFC 5705 from the open session.
    bool exportKey(const std::string& label, std::span<const uint8_t> context, std::span<uint8_t> key) const;

private:
    NtsFailure connect(const sockaddr_storage& address, Deadline deadline, const Cancellation* cancel);
    NtsFailure handshake(Deadline deadline, const Cancellation* cancel);
    // Waits until the session can go on in the direction it last wanted.
    NtsFailure waitForSession(Deadline deadline, const Cancellation* cancel) const;

    struct CredentialsRelease {
        void operator()(gnutls_certificate_credentials_t credentials) const;
    };
    struct SessionRelease {
        void operator()(gnutls_session_t session) const;
    };

    int fd_ = -1;
    std::unique_ptr<gnutls_certificate_credentials_st, CredentialsRelease> credentials_;
    std::unique_ptr<gnutls_session_int, SessionRelease> session_;
};

}  // namespace velunor
