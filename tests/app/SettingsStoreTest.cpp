// The settings store: what it loads, what an update's findings change, and what reaches the file.
#include "TempFolder.h"
#include "core/settings/NtpServerList.h"
#include "core/settings/SettingsStore.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <string>

namespace velunor::test {
namespace {

std::string manyServers(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? ";" : "") + ("ntp" + std::to_string(i) + ".time-servers.example.org");
    return text;
}

// The first automatic update after a start saves what it found: a list of 1,000 servers is
// written back whole, not cut to the first few hundred entries.
TEST(SettingsStore, AnUpdateOnALongServerListWritesTheWholeListBack)
{
    TempFolder folder;
    const std::string servers = manyServers(1000);
    writeFile(folder.profile(), "[Velunor]\nbWelcomeScreen=0\nbDefualtServers=0\nnSelTimeZoneIndex=56\n"
                                "nSelNTPServerIndex=998\nstrServers=" + servers + "\n");
    SettingsStore store(folder.profile());
    store.load();
    ASSERT_TRUE(store.values().userServers == servers) << store.values().userServers.value_or("").size();

    // The update runs on the store's values and reports where it ended.
    AppSettings forUpdate = store.values();
    const FixedZone zone(-480, "China Standard Time");
    NtpServerList list(zone);
    list.build(forUpdate);
    ASSERT_EQ(list.count(), 1000);
    EXPECT_EQ(list.currentServerName(), "ntp998.time-servers.example.org");
    list.chooseNextServer(forUpdate);
    EXPECT_EQ(forUpdate.serverIndex, 999);

    ASSERT_TRUE(store.mergeUpdateFindings(
        {forUpdate.serverIndex, forUpdate.defaultServers, forUpdate.userServers, forUpdate.zoneRow}));
    AppSettings stored;
    loadSettings(stored, folder.profile());
    EXPECT_EQ(stored.userServers.value_or("").size(), servers.size());
    EXPECT_TRUE(stored.userServers == servers);
    EXPECT_EQ(stored.serverIndex, 999);
}

}  // namespace
}  // namespace velunor::test
