#pragma once
// Why asking a server with Network Time Security gave no time: the few reasons a status tooltip
// can name. A server marked NTS that fails for any of them is a failed server for the update; it
// is never asked without authentication instead.
#include "core/settings/Language.h"

namespace velunor {

enum class NtsFailure {
    None,
    Certificate,   // the key-establishment server's certificate is not trusted for its name
    Refused,       // connection refused, or the server sent an error (or warning) record
    NoNtsOffered,  // no "ntske/1", or no NTPv4 with AES-SIV-CMAC-256 agreed
    BadResponse,   // key establishment broke the record rules of RFC 8915 section 4
    TimedOut,
    Cancelled,
    NetworkError,  // a socket failed otherwise, or the time server's name was not found
    NotAuthentic,  // datagrams came, but none carried our identifier and a valid authenticator
    NtsNak,        // the server no longer takes our cookies; the next ask establishes keys anew
    BadReply,      // authentic, but refused by the ordinary reply checks (a kiss-o'-death among them)
};

// How the status tooltip names the reason, in the user's language; UTF-8.
const char* ntsFailureName(NtsFailure failure, Language language = Language::English);

}  // namespace velunor
