#pragma once
// The active server list with the current server name, and the choice of the next server.
#include "core/settings/AppSettings.h"
#include "core/settings/NtpServerInfo.h"
#include "platform/SystemZone.h"

#include <string>
#include <vector>

namespace velunor {

// 12 plus the system's standard offset from UTC in whole hours (UTC+8 gives 20, UTC+5:30 gives 17).
int localZoneNumber(const ISystemZone& zone = defaultSystemZone());

class NtpServerList {
public:
    explicit NtpServerList(const ISystemZone& zone = defaultSystemZone()) : zone_(zone) {}

    // Empties the list and fills it from the user's list text or from the default table. The
    // current name becomes the entry settings.serverIndex names; an index past the end becomes
    // -1 and leaves the name. May set settings.defaultServers.
    void build(AppSettings& settings);

    // Current server from settings.serverIndex, else the fallback server (index -1).
    void selectServerByIndex(AppSettings& settings);
    // Moves settings.serverIndex to the next server to try and sets the current name.
    void chooseNextServer(AppSettings& settings);

    const std::vector<NtpServerInfo>& entries() const { return entries_; }
    // The server count that bounds an update.
    int count() const { return static_cast<int>(entries_.size()); }

    const std::string& currentServerName() const { return currentServer_; }
    void setCurrentServerName(std::string name) { currentServer_ = std::move(name); }

private:
    bool addresses(int index) const { return index >= 0 && index < count(); }
    void chooseNearestInZone(AppSettings& settings);
    void chooseNextInUserList(AppSettings& settings);

    const ISystemZone& zone_;
    std::vector<NtpServerInfo> entries_;
    std::string currentServer_;
};

}  // namespace velunor
