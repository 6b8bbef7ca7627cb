#pragma once
// The active server list with the current server name, and the choice of the next server.
#include "app/AppSettings.h"
#include "app/NTPServerInfo.h"
#include "platform/SystemZone.h"

#include <string>
#include <vector>

namespace velunor {

// 12 minus the system's standard bias in whole hours (bias -480 gives 20, -330 gives 17).
int GetLocalZoneNumber(const ISystemZone& zone = DefaultSystemZone());

class NTPServerList {
public:
    explicit NTPServerList(const ISystemZone& zone = DefaultSystemZone()) : zone_(zone) {}

    // Empties the list and fills it from the user's list text or from the default table.
    // May change settings.nSelNTPServerIndex and settings.bDefualtServers, and the current name.
    void Build(tAppSettings& settings);

    // Current server from settings.nSelNTPServerIndex, else the fallback server (index -1).
    void SelectServerByIndex(tAppSettings& settings);
    // Moves settings.nSelNTPServerIndex to the next server to try and sets the current name.
    void ChooseNextServer(tAppSettings& settings);

    const std::vector<tNTPServerInfo>& Entries() const { return entries_; }
    // The server count that bounds an update.
    int Count() const { return static_cast<int>(entries_.size()); }

    const std::string& CurrentServerName() const { return currentServer_; }
    void SetCurrentServerName(std::string name) { currentServer_ = std::move(name); }

private:
    bool Addresses(int index) const { return index >= 0 && index < Count(); }
    void ChooseNearestInZone(tAppSettings& settings);
    void ChooseNextInUserList(tAppSettings& settings);

    const ISystemZone& zone_;
    std::vector<tNTPServerInfo> entries_;
    std::string currentServer_;
};

}  // namespace velunor
