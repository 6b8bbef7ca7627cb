#pragma once
// One server of the user's list as the profile spells it: the host name, or "nts " and the host
// name for a server asked with Network Time Security only. A host name holds no blank (see
// ServerNameRule), so the mark cannot be mistaken for part of a name, and every list written
// before the mark existed reads as it always did.
//
// An older version takes the marked piece for a host name with a blank in it, which no lookup
// finds (even when its record cuts it short it keeps its "nts " in front): it counts that server as
// failed and never asks it without authentication, and writes the piece back unchanged.
#include "core/settings/NtpServerInfo.h"

#include <string>
#include <string_view>

namespace velunor {

inline constexpr std::string_view kNtsEntryMark = "nts ";

struct ServerEntryParts {
    std::string_view name;  // whole, as the piece holds it
    bool nts = false;
};
ServerEntryParts splitServerEntry(std::string_view piece);

// The same as a server record, the name whole.
NtpServerInfo parseServerEntry(std::string_view piece);
std::string formatServerEntry(std::string_view name, bool nts);
std::string formatServerEntry(const NtpServerInfo& server);

}  // namespace velunor
