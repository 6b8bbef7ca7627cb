/*
 * Accepts TCP connections on loopback, attempts a TLS handshake on each with the given
 * certificate, and closes without exchanging application data. The session is given no ALPN
 * protocols, so none can be agreed. The constructor starts the thread only after the certificate
 * is loaded and the port is known.
 */
#include "support/TlsServerWithoutNts.h"

#include <arpa/inet.h>
#include <gnutls/gnutls.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velunor::test {

TlsServerWithoutNts::TlsServerWithoutNts(const std::string& certificateFile, const std::string& keyFile)
{
    gnutls_certificate_allocate_credentials(&credentials_);
    if (gnutls_certificate_set_x509_key_file(credentials_, certificateFile.c_str(), keyFile.c_str(),
                                             GNUTLS_X509_FMT_PEM) < 0)
        return;
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 in the bind lets the kernel pick a free port, which getsockname then reads back into
    // the same structure.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(listener_, 4) == 0 &&
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port_ = ntohs(address.sin_port);
    if (port_ != 0)
        thread_ = std::make_unique<ServingThread>(listener_, [this] { serveOne(); });
}

TlsServerWithoutNts::~TlsServerWithoutNts()
{
    // The thread goes before the listener and the credentials because serveOne uses both.
    thread_.reset();
    if (listener_ >= 0)
        close(listener_);
    gnutls_certificate_free_credentials(credentials_);
}

void TlsServerWithoutNts::serveOne()
{
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    gnutls_session_t session = nullptr;
    gnutls_init(&session, GNUTLS_SERVER);
    gnutls_set_default_priority(session);
    gnutls_credentials_set(session, GNUTLS_CRD_CERTIFICATE, credentials_);
    gnutls_transport_set_int(session, connection);
    // Two seconds at most, so a client that connects and stays silent cannot hold up the next one.
    gnutls_handshake_set_timeout(session, 2000);
    int result;
    do {
        result = gnutls_handshake(session);
    } while (result < 0 && !gnutls_error_is_fatal(result));
    gnutls_deinit(session);
    close(connection);
}

}  // namespace velunor::test
