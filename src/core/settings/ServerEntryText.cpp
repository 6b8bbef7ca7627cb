#include "core/settings/ServerEntryText.h"

#include <algorithm>
#include <cstring>

namespace velunor {

ServerEntryParts splitServerEntry(std::string_view piece)
{
    // A mark with no name after it is no mark: the piece stays a name, as older versions read it.
    if (piece.size() > kNtsEntryMark.size() && piece.starts_with(kNtsEntryMark))
        return {piece.substr(kNtsEntryMark.size()), true};
    return {piece, false};
}

NtpServerInfo parseServerEntry(std::string_view piece)
{
    const ServerEntryParts parts = splitServerEntry(piece);
    NtpServerInfo server;
    server.nts = parts.nts;
    // A name longer than the record holds is cut, so that list positions still match the lines
    // of the server page.
    const size_t length = std::min(parts.name.size(), sizeof(server.server) - 1);
    std::memcpy(server.server, parts.name.data(), length);
    return server;
}

std::string formatServerEntry(std::string_view name, bool nts)
{
    return (nts ? std::string(kNtsEntryMark) : std::string()) + std::string(name);
}

std::string formatServerEntry(const NtpServerInfo& server) { return formatServerEntry(server.server, server.nts); }

}  // namespace velunor
