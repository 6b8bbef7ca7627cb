#pragma once
// NTS key establishment with one server (RFC 8915 section 4): over TLS 1.3 with ALPN "ntske/1"
// the client asks for NTPv4 with AES-SIV-CMAC-256, reads the cookies and where to send NTP, and
// exports the two keys from the TLS session (section 5.1).
#include "core/nts/NtsKeRecords.h"
#include "core/nts/NtsKeys.h"
#include "core/nts/TlsChannel.h"

#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace velunor {

constexpr uint16_t kNtsKePort = 4460;

struct NtsKeyEstablishment {
    NtsFailure failure = NtsFailure::None;
    NtsKeys keys;
    NtsKeResponse response;
};

// name: the host name or address literal the certificate must be valid for; address: where that
// name led, its port the key-establishment port.
NtsKeyEstablishment establishNtsKeys(const std::string& name, const sockaddr_storage& address, const TlsTrust& trust,
                                     Deadline deadline, const Cancellation* cancel);

}  // namespace velunor
