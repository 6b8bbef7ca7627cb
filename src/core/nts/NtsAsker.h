#pragma once
// Asks the servers marked for Network Time Security: one NtsSource per server name, kept across
// updates so that its keys and cookies serve the next update too (in memory only). Used by one
// update's worker at a time.
#include "core/nettime/TimeSource.h"
#include "core/nts/NtsKeyEstablishment.h"
#include "core/nts/NtsSource.h"

#include <map>
#include <memory>
#include <string>

namespace velunor {

class NtsAsker {
public:
    // kePort: where key establishment is asked (tests give another than the standard one).
    explicit NtsAsker(TlsTrust trust = {}, const IClock& clock = defaultClock(), uint16_t kePort = kNtsKePort);

    // One authenticated exchange with the source's current address; false with the reason in
    // reply.ntsFailure (and a kiss-o'-death in reply.kiss) when no authentic time came.
    bool ask(const TimeSource& source, NtpReply& reply, uint32_t timeoutMs, const Cancellation* cancel);

private:
    TlsTrust trust_;
    const IClock& clock_;
    uint16_t kePort_;
    std::map<std::string, std::unique_ptr<NtsSource>> sources_;
};

}  // namespace velunor
