#include "core/settings/NtpServerList.h"

#include "core/settings/ServerEntryText.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace velunor {

int localZoneNumber(const ISystemZone& zone)
{
    return 12 + zone.standardTime().offsetMinutes / 60;
}

void NtpServerList::build(AppSettings& settings)
{
    entries_.clear();
    if (settings.userServers && !settings.userServers->empty() && !settings.defaultServers) {
        std::string_view rest = *settings.userServers;
        while (!rest.empty()) {
            // Empty entries (";;") name no server: a run of them is passed over in one step.
            rest.remove_prefix(std::min(rest.find_first_not_of(';'), rest.size()));
            const size_t end = std::min(rest.find(';'), rest.size());
            if (end > 0)
                entries_.push_back(parseServerEntry(rest.substr(0, end)));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
    } else {
        const auto table = defaultServerTable();
        entries_.assign(table.begin(), table.end());
        settings.defaultServers = true;
    }
    // The index names the server to ask on either list; past the end it names none, and the
    // next update chooses.
    int& index = settings.serverIndex;
    if (index >= count())
        index = -1;
    else if (addresses(index))
        currentServer_ = entries_[index].server;
}

void NtpServerList::selectServerByIndex(AppSettings& settings)
{
    if (addresses(settings.serverIndex)) {
        currentServer_ = entries_[settings.serverIndex].server;
    } else {
        settings.serverIndex = -1;
        currentServer_ = fallbackServer();
    }
}

void NtpServerList::chooseNextServer(AppSettings& settings)
{
    if (settings.defaultServers)
        chooseNearestInZone(settings);
    else
        chooseNextInUserList(settings);
}

// The default table is tried in order of growing zone distance from the PC, equal distances in
// table order; after the farthest servers the choice wraps around to the nearest.
void NtpServerList::chooseNearestInZone(AppSettings& settings)
{
    const int localZone = localZoneNumber(zone_);
    const auto distance = [&](int i) { return std::abs(localZone - entries_[i].zoneNumber); };
    int& index = settings.serverIndex;

    int d0 = -1;
    if (addresses(index)) {
        d0 = distance(index);
        for (int i = index + 1; i < count(); ++i) {
            if (distance(i) == d0) {
                index = i;
                currentServer_ = entries_[i].server;
                return;
            }
        }
    }
    // The nearest entry farther than `beyond`; ties keep the earlier entry.
    const auto chooseNearestBeyond = [&](int beyond) {
        int best = 1000;
        bool found = false;
        for (int i = 0; i < count(); ++i) {
            const int a = distance(i);
            if (beyond < a && a < best) {
                best = a;
                index = i;
                currentServer_ = entries_[i].server;
                found = true;
            }
        }
        return found;
    };
    if (!chooseNearestBeyond(d0) && !chooseNearestBeyond(-1)) {
        index = -1;
        currentServer_ = fallbackServer();
    }
}

void NtpServerList::chooseNextInUserList(AppSettings& settings)
{
    int& index = settings.serverIndex;
    const long long next = static_cast<long long>(index) + 1;
    index = next < 0 || next >= count() ? 0 : static_cast<int>(next);
    if (addresses(index)) {
        currentServer_ = entries_[index].server;
    } else {
        index = -1;
        currentServer_ = fallbackServer();
    }
}

}  // namespace velunor
