#pragma once
// A TLS server on a port of 127.0.0.1 that completes the handshake with its certificate but
// agrees on no application protocol: what a client of NTS finds at a port that speaks TLS for
// something else. Serves one connection at a time on a thread of its own.
#include "support/ServingThread.h"

#include <cstdint>
#include <memory>
#include <string>

typedef struct gnutls_certificate_credentials_st* gnutls_certificate_credentials_t;

namespace velunor::test {

class TlsServerWithoutNts {
public:
    TlsServerWithoutNts(const std::string& certificateFile, const std::string& keyFile);
    ~TlsServerWithoutNts();
    TlsServerWithoutNts(const TlsServerWithoutNts&) = delete;
    TlsServerWithoutNts& operator=(const TlsServerWithoutNts&) = delete;

    // 0 when it could not listen or load its certificate.
    uint16_t port() const { return port_; }

private:
    void serveOne();

    gnutls_certificate_credentials_t credentials_ = nullptr;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::unique_ptr<ServingThread> thread_;  // last: it goes first
};

}  // namespace velunor::test
