/*
 * Checks how a time server is picked, either from a built-in table of thirty servers with zone
 * numbers or from a user's list separated by semicolons. The cases fill a list from a settings
 * record with Build, then select by index or step to the next server. Results come back in two
 * places, the index written into the settings and the list's current server name, so the cases
 * look at both. A fixed zone replaces the machine's own, which keeps the walk order the same
 * wherever the tests run.
 */
#include "app/NTPServerList.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace velunor::test {
namespace {

TEST(DefaultServerTable, HoldsThirtyServersWithTheirZones)
{
    const int zones[] = {20, 2, 1, 14, 17, 5, 4, 6, 9, 12, 13, 15, 20, 21, 22,
                         14, 11, 10, 12, 9, 8, 7, 6, 5, 20, 19, 18, 17, 16, 15};
    const auto table = DefaultServerTable();
    // A wrong size has to stop the test here, because the loop indexes zones by table row and a
    // longer table would read past its thirty values.
    ASSERT_EQ(table.size(), 30u);
    for (size_t row = 0; row < table.size(); ++row) {
        EXPECT_EQ(table[row].nZone, zones[row]) << row;
        const size_t length = std::strlen(table[row].szServer);
        EXPECT_GT(length, 0u) << row;
        // Names in a user's list are cut to 31 characters, so the built-in names must fit that
        // length too.
        EXPECT_LE(length, 31u) << row;
        EXPECT_EQ(std::strchr(table[row].szServer, ';'), nullptr) << row;
    }
    EXPECT_STREQ(FallbackServer(), table[6].szServer);
    EXPECT_STREQ(LastResortServer(), table[7].szServer);
}

TEST(GetLocalZoneNumber, TwelveMinusTheBiasInWholeHours)
{
    // The bias in minutes is divided toward zero before it is taken from 12: -330 gives -5 whole
    // hours and 17, 210 gives 3 and 9. Rounding down instead would turn -59 into -1 hour and zone
    // 13.
    const std::pair<long, int> cases[] = {{-480, 20}, {300, 7}, {-330, 17}, {-345, 17}, {210, 9},
                                          {0, 12},    {720, 0}, {-780, 25}, {-59, 12},  {59, 12}};
    for (const auto& [bias, zoneNumber] : cases)
        EXPECT_EQ(GetLocalZoneNumber(FixedZone(bias, "")), zoneNumber) << bias;
}

std::vector<std::string> Names(const NTPServerList& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list.Entries()) {
        // Entries from a user's list carry zone 0, so Names suits such lists only; the default
        // table's zones run from 1 to 22 and would fail here.
        EXPECT_EQ(entry.nZone, 0);
        names.emplace_back(entry.szServer);
    }
    return names;
}

TEST(BuildServerList, UserListSkipsEmptyPieces)
{
    const FixedZone zone(0, "");
    NTPServerList list(zone);
    // The semicolons split this into six pieces, four of them empty, and only a and b become
    // entries.
    tAppSettings settings{.bDefualtServers = false, .strServers = ";;a;;b;"};
    list.Build(settings);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(settings.bDefualtServers);
}

TEST(BuildServerList, UserListOfSeparatorsOnlyIsEmptyAndFallsBack)
{
    const FixedZone zone(0, "");
    NTPServerList list(zone);
    tAppSettings settings{.bDefualtServers = false, .strServers = ";;;"};
    list.Build(settings);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(settings.bDefualtServers);
    list.ChooseNextServer(settings);
    // With no entry to step to, the step stores -1 and takes the fallback name; it does not switch
    // to the default table.
    EXPECT_EQ(settings.nSelNTPServerIndex, -1);
    EXPECT_EQ(list.CurrentServerName(), FallbackServer());
}

TEST(BuildServerList, LongNamesAreCutToTheRecord)
{
    const FixedZone zone(0, "");
    NTPServerList list(zone);
    const std::string longName(40, 'x');
    tAppSettings settings{.bDefualtServers = false, .strServers = "a;" + longName + ";b"};
    list.Build(settings);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", std::string(31, 'x'), "b"}));
}

TEST(BuildServerList, UserListIndexIsCheckedAgainstTheCount)
{
    struct Case {
        int index;
        int expectedIndex;
        const char* expectedName;
    };
    // Two entries make 0 and 1 usable. An index at or above the count becomes -1, while a negative
    // one stays as it was, even -5. Only a usable index changes the current name, which the preset
    // "kept" makes visible.
    for (const Case& c : {Case{1, 1, "b"}, Case{2, -1, "kept"}, Case{99, -1, "kept"}, Case{-1, -1, "kept"},
                          Case{-5, -5, "kept"}}) {
        const FixedZone zone(0, "");
        NTPServerList list(zone);
        list.SetCurrentServerName("kept");
        tAppSettings settings{.nSelNTPServerIndex = c.index, .bDefualtServers = false, .strServers = "a;b"};
        list.Build(settings);
        EXPECT_EQ(settings.nSelNTPServerIndex, c.expectedIndex) << c.index;
        EXPECT_EQ(list.CurrentServerName(), c.expectedName) << c.index;
    }
}

TEST(BuildServerList, DefaultTableAppliesUnlessAUserListIsInUse)
{
    const tAppSettings records[] = {
        {.nSelNTPServerIndex = 40, .bDefualtServers = true, .strServers = "a;b"},
        {.nSelNTPServerIndex = 40, .bDefualtServers = false},
        {.nSelNTPServerIndex = 40, .bDefualtServers = false, .strServers = ""},
    };
    // Each round works on a copy, since Build writes to the record. In the first record the flag
    // outranks a filled list; in the other two it goes in false and comes out true.
    for (tAppSettings settings : records) {
        const FixedZone zone(0, "");
        NTPServerList list(zone);
        list.SetCurrentServerName("kept");
        list.Build(settings);
        ASSERT_EQ(list.Count(), 30);
        for (int row = 0; row < 30; ++row)
            EXPECT_STREQ(list.Entries()[row].szServer, DefaultServerTable()[row].szServer);
        EXPECT_TRUE(settings.bDefualtServers);
        // Build leaves the index alone when it uses the table: 40 stays, although the last row is
        // 29.
        EXPECT_EQ(settings.nSelNTPServerIndex, 40);
        EXPECT_EQ(list.CurrentServerName(), "kept");
    }
}

TEST(BuildServerList, RebuildEmptiesTheListFirst)
{
    const FixedZone zone(0, "");
    NTPServerList list(zone);
    tAppSettings settings;
    list.Build(settings);
    settings = {.bDefualtServers = false, .strServers = "only.example"};
    list.Build(settings);
    EXPECT_EQ(Names(list), std::vector<std::string>{"only.example"});
}

TEST(SelectServerByIndex, AddressedEntryOrTheFallback)
{
    const FixedZone zone(0, "");
    NTPServerList list(zone);
    tAppSettings settings;
    list.Build(settings);
    // 0 and 29 are the ends of the table, and 30 in the next loop is the first index past it.
    for (const int index : {0, 13, 29}) {
        settings.nSelNTPServerIndex = index;
        list.SelectServerByIndex(settings);
        EXPECT_EQ(list.CurrentServerName(), DefaultServerTable()[index].szServer);
        EXPECT_EQ(settings.nSelNTPServerIndex, index);
    }
    for (const int index : {-1, -7, 30, INT_MAX}) {
        settings.nSelNTPServerIndex = index;
        list.SelectServerByIndex(settings);
        EXPECT_EQ(list.CurrentServerName(), FallbackServer()) << index;
        EXPECT_EQ(settings.nSelNTPServerIndex, -1) << index;
    }
}

// Steps through the default table and returns the row each call stored. The start index goes in
// after Build, so that the first step sees it exactly as given.
std::vector<int> Walk(long bias, int startIndex, int calls)
{
    const FixedZone zone(bias, "");
    NTPServerList list(zone);
    tAppSettings settings;
    list.Build(settings);
    settings.nSelNTPServerIndex = startIndex;
    std::vector<int> rows;
    for (int i = 0; i < calls; ++i) {
        list.ChooseNextServer(settings);
        rows.push_back(settings.nSelNTPServerIndex);
        EXPECT_EQ(list.CurrentServerName(), DefaultServerTable()[rows.back()].szServer);
    }
    return rows;
}

TEST(ChooseNextServer, DefaultTableWalksOutwardFromUtcPlus8)
{
    // This bias is zone 20, which rows 0, 12 and 24 share. Rows 13 and 25 (zones 21 and 19) are
    // one away, 14 and 26 (zones 22 and 18) two away.
    EXPECT_EQ(Walk(-480, -1, 7), (std::vector<int>{0, 12, 24, 13, 25, 14, 26}));
}

TEST(ChooseNextServer, DefaultTableWalksOutwardFromUtcMinus5)
{
    EXPECT_EQ(Walk(300, -1, 8), (std::vector<int>{21, 7, 20, 22, 5, 8, 19, 23}));
}

TEST(ChooseNextServer, DefaultTableContinuesFromTheStoredServer)
{
    // The stored row alone fixes the place in the walk: 12 is the second of the zone 20 rows, so
    // 24 follows. 99 is no row, so the walk starts at the nearest.
    EXPECT_EQ(Walk(-480, 12, 2), (std::vector<int>{24, 13}));
    EXPECT_EQ(Walk(-480, 99, 1), (std::vector<int>{0}));
}

// A whole cycle visits every row once, nearest zones first and equal distances in table order,
// then starts again at the nearest.
TEST(ChooseNextServer, DefaultTableCycleCoversEveryRowByDistance)
{
    for (const long bias : {-480L, 300L, 0L, -330L, -780L, 720L}) {
        const int localZone = GetLocalZoneNumber(FixedZone(bias, ""));
        // The 31st call is the one that shows the return to the start.
        const std::vector<int> rows = Walk(bias, -1, 31);
        std::vector<bool> seen(30, false);
        for (size_t i = 0; i < 30; ++i) {
            ASSERT_FALSE(seen[rows[i]]) << bias;
            seen[rows[i]] = true;
            if (i == 0)
                continue;
            const int before = std::abs(localZone - DefaultServerTable()[rows[i - 1]].nZone);
            const int now = std::abs(localZone - DefaultServerTable()[rows[i]].nZone);
            EXPECT_TRUE(before < now || (before == now && rows[i - 1] < rows[i])) << bias << " step " << i;
        }
        EXPECT_EQ(rows[30], rows[0]) << bias;
    }
}

TEST(ChooseNextServer, UserListStepsAndWraps)
{
    // With three entries, index 2 wraps to 0. INT_MAX must also give 0, so the range has to be
    // checked before one is added, or the sum would overflow.
    const std::pair<int, int> cases[] = {{2, 0}, {-5, 0}, {-1, 0}, {0, 1}, {1, 2}, {3, 0}, {INT_MAX, 0}};
    for (const auto& [start, expected] : cases) {
        const FixedZone zone(-480, "");
        NTPServerList list(zone);
        tAppSettings settings{.bDefualtServers = false, .strServers = "a;b;c"};
        list.Build(settings);
        settings.nSelNTPServerIndex = start;
        list.ChooseNextServer(settings);
        EXPECT_EQ(settings.nSelNTPServerIndex, expected) << start;
        EXPECT_EQ(list.CurrentServerName(), std::string(1, static_cast<char>('a' + expected))) << start;
    }
}

}  // namespace
}  // namespace velunor::test
