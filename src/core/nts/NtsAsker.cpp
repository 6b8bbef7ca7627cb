/*
 * Hands each query to the NtsSource kept under the source's name and turns its result into
 * reply.ntsFailure, reply.authenticated and the return value.
 */
#include "core/nts/NtsAsker.h"

namespace velunor {

NtsAsker::NtsAsker(TlsTrust trust, const IClock& clock, uint16_t kePort)
    : trust_(std::move(trust)), clock_(clock), kePort_(kePort)
{
}

bool NtsAsker::ask(const TimeSource& source, NtpReply& reply, uint32_t timeoutMs, const Cancellation* cancel)
{
    // operator[] inserts a null pointer for a new name, which is then filled in place.
    std::unique_ptr<NtsSource>& server = sources_[source.name];
    if (!server)
        server = std::make_unique<NtsSource>(source.name, trust_, clock_);
    server->timeoutMs = timeoutMs;
    reply.ntsFailure = server->query(source.address().withPort(kePort_), reply, cancel);
    reply.authenticated = reply.ntsFailure == NtsFailure::None;
    return reply.authenticated;
}

}  // namespace velunor
