/*
 * Turns a failure into a fixed text through a switch without a default, so that a compiler can
 * warn when a new enumerator has no case.
 */
#include "core/nts/NtsFailure.h"

namespace velunor {

const char* ntsFailureName(NtsFailure failure)
{
    switch (failure) {
    case NtsFailure::None: return "none";
    case NtsFailure::Certificate: return "certificate";
    case NtsFailure::Refused: return "refused";
    case NtsFailure::NoNtsOffered: return "no NTS offered";
    case NtsFailure::BadResponse: return "bad key establishment";
    case NtsFailure::TimedOut: return "time-out";
    case NtsFailure::Cancelled: return "cancelled";
    case NtsFailure::NetworkError: return "network error";
    case NtsFailure::NotAuthentic: return "reply not authentic";
    case NtsFailure::NtsNak: return "cookie refused (NTS NAK)";
    case NtsFailure::BadReply: return "reply refused";
    }
    // Reached by a value that matches no case, so the caller gets a string even then.
    return "unknown";
}

}  // namespace velunor
