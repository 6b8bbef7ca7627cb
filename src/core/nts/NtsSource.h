#pragma once
// One server asked with Network Time Security: the keys and cookies of its last key
// establishment, kept across the dozen queries of an update and renewed when the cookies run out,
// when the server sends an NTS NAK, or when its name leads to another address. Keys and cookies
// live in memory only. A query blocks for a few seconds at most, so it runs on a worker thread.
#include "core/nettime/HostLookup.h"
#include "core/nettime/NetAddress.h"
#include "core/nettime/SntpClient.h"
#include "core/nts/NtsCookieJar.h"
#include "core/nettime/NtsFailure.h"
#include "core/nts/NtsKeys.h"
#include "core/nts/TlsChannel.h"
#include "platform/Clock.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string>

namespace velunor {

class NtsSource {
public:
    // name: the host name or address literal the user gave, which the server's certificate must
    // be valid for.
    explicit NtsSource(std::string name, TlsTrust trust = {}, const IClock& clock = defaultClock(),
                       HostResolver resolver = resolveHost);

    // keAddress: where the name led, with the key-establishment port (kNtsKePort). None and the reply when an authentic reply passed the
    // ordinary checks; otherwise only the reply's kiss and poll are to be used (BadReply). A
    // cancellation ends key establishment or the wait for the reply at once.
    NtsFailure query(const sockaddr_storage& keAddress, NtpReply& reply, const Cancellation* cancel = nullptr);

    const std::string& name() const { return name_; }
    // Key establishments so far, and the cookies at hand: for tests and figures.
    int keyEstablishments() const { return keyEstablishments_; }
    size_t cookieCount() const { return jar_.size(); }

    // Bounds key establishment as a whole, and the wait for each reply.
    uint32_t timeoutMs = 5000;

private:
    NtsFailure establish(const sockaddr_storage& keAddress, const Cancellation* cancel);
    NtsFailure exchange(NtpReply& reply, const Cancellation* cancel);
    void forget();

    std::string name_;
    TlsTrust trust_;
    const IClock& clock_;
    HostResolver resolver_;

    std::optional<NtsKeys> keys_;
    NtsCookieJar jar_;
    sockaddr_storage keAddress_{};  // where the keys were established
    std::optional<NetAddress> ntpServer_;  // where the key-establishment server sent us for NTP
    uint16_t ntpPort_ = kNtpPort;
    int keyEstablishments_ = 0;
};

}  // namespace velunor
