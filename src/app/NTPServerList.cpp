/*
 * Holds the servers to try and the name of the current one, and steps to another on request. Build
 * fills the list and has to run first, since the choosing methods only index into it. The chosen
 * position lives in the caller's settings and the name here; selecting by index or choosing the
 * next server sets both together, with -1 and the fallback server when no entry fits.
 */
#include "app/NTPServerList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace velunor {
namespace {

tNTPServerInfo UserServer(std::string_view name)
{
    // A name longer than the record holds is cut, so that list positions still match the
    // lines of the server page.
    tNTPServerInfo server;
    const size_t length = std::min(name.size(), sizeof(server.szServer) - 1);
    std::memcpy(server.szServer, name.data(), length);
    return server;
}

}  // namespace

int GetLocalZoneNumber(const ISystemZone& zone)
{
    return 12 - static_cast<int>(zone.GetTimeZoneInformation().Bias / 60);
}

void NTPServerList::Build(tAppSettings& settings)
{
    entries_.clear();
    if (settings.strServers && !settings.strServers->empty() && !settings.bDefualtServers) {
        std::string_view rest = *settings.strServers;
        while (!rest.empty()) {
            // The last name has no ";" after it, so npos is cut to the remaining length. Empty
            // names are dropped: "a;;b;" gives two entries.
            const size_t end = std::min(rest.find(';'), rest.size());
            if (end > 0)
                entries_.push_back(UserServer(rest.substr(0, end)));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        int& index = settings.nSelNTPServerIndex;
        // An index past the end is reset but the current name stays as it was; a negative index is
        // left alone.
        if (index >= Count())
            index = -1;
        else if (Addresses(index))
            currentServer_ = entries_[index].szServer;
    } else {
        const auto table = DefaultServerTable();
        entries_.assign(table.begin(), table.end());
        settings.bDefualtServers = true;
    }
}

void NTPServerList::SelectServerByIndex(tAppSettings& settings)
{
    if (Addresses(settings.nSelNTPServerIndex)) {
        currentServer_ = entries_[settings.nSelNTPServerIndex].szServer;
    } else {
        settings.nSelNTPServerIndex = -1;
        currentServer_ = FallbackServer();
    }
}

void NTPServerList::ChooseNextServer(tAppSettings& settings)
{
    if (settings.bDefualtServers)
        ChooseNearestInZone(settings);
    else
        ChooseNextInUserList(settings);
}

// The default table is tried in order of growing zone distance from the PC, equal distances in
// table order; after the farthest servers the choice wraps around to the nearest.
void NTPServerList::ChooseNearestInZone(tAppSettings& settings)
{
    const int localZone = GetLocalZoneNumber(zone_);
    const auto distance = [&](int i) { return std::abs(localZone - entries_[i].nZone); };
    int& index = settings.nSelNTPServerIndex;

    // No distance is below 0, so -1 makes the search start at the nearest entry. With distances 5,
    // 0, 5, 2 and index 1, successive calls choose 3 (distance 2), 0 (distance 5), 2 (the other
    // 5), then 1 again.
    int d0 = -1;
    if (Addresses(index)) {
        d0 = distance(index);
        for (int i = index + 1; i < Count(); ++i) {
            if (distance(i) == d0) {
                index = i;
                currentServer_ = entries_[i].szServer;
                return;
            }
        }
    }
    // The nearest entry farther than `beyond`; ties keep the earlier entry.
    const auto chooseNearestBeyond = [&](int beyond) {
        int best = 1000;
        bool found = false;
        for (int i = 0; i < Count(); ++i) {
            const int a = distance(i);
            if (beyond < a && a < best) {
                best = a;
                index = i;
                currentServer_ = entries_[i].szServer;
                found = true;
            }
        }
        return found;
    };
    // The second search is the wrap-around; it fails too when the list is empty.
    if (!chooseNearestBeyond(d0) && !chooseNearestBeyond(-1)) {
        index = -1;
        currentServer_ = FallbackServer();
    }
}

void NTPServerList::ChooseNextInUserList(tAppSettings& settings)
{
    int& index = settings.nSelNTPServerIndex;
    // Widened because a stored index can be as large as INT_MAX, where adding 1 would overflow. In
    // a list of three, -1 leads to 0 and 2 wraps to 0.
    const long long next = static_cast<long long>(index) + 1;
    index = next < 0 || next >= Count() ? 0 : static_cast<int>(next);
    if (Addresses(index)) {
        currentServer_ = entries_[index].szServer;
    } else {
        index = -1;
        currentServer_ = FallbackServer();
    }
}

}  // namespace velunor
