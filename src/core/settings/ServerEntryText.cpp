#include "core/settings/ServerEntryText.h"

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
    server.server = parts.name;
    return server;
}

std::string formatServerEntry(std::string_view name, bool nts)
{
    return (nts ? std::string(kNtsEntryMark) : std::string()) + std::string(name);
}

std::string formatServerEntry(const NtpServerInfo& server) { return formatServerEntry(server.server, server.nts); }

}  // namespace velunor
