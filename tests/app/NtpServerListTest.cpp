/*
 * Exercises the choice of a time server where the zone is given as minutes east of UTC. Here build
 * turns either the thirty-row default table or the user's semicolon list into entries,
 * selectServerByIndex takes the row the settings name, and chooseNextServer moves on from it. The
 * cases read the outcome from settings.serverIndex and currentServerName together, because the two
 * have to agree. One helper reads a user list back, and another records a run of steps through the
 * table.
 */
#include "core/settings/NtpServerList.h"
#include "core/settings/ServerNameRule.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace velunor::test {
namespace {

TEST(defaultServerTable, HoldsThirtyServersWithTheirZones)
{
    const int zones[] = {20, 2, 1, 14, 17, 5, 4, 6, 9, 12, 13, 15, 20, 21, 22,
                         14, 11, 10, 12, 9, 8, 7, 6, 5, 20, 19, 18, 17, 16, 15};
    const auto table = defaultServerTable();
    // The loop uses the table's size to index zones, so a table of any other length must end the
    // test before it.
    ASSERT_EQ(table.size(), 30u);
    for (size_t row = 0; row < table.size(); ++row) {
        EXPECT_EQ(table[row].zoneNumber, zones[row]) << row;
        EXPECT_EQ(checkServerName(table[row].server), ServerNameProblem::None) << row;
    }
    // The fallback and the last resort are tied to rows 6 and 7, so a change in the table's order
    // has to keep these two functions in step.
    EXPECT_EQ(fallbackServer(), table[6].server);
    EXPECT_EQ(lastResortServer(), table[7].server);
}

TEST(LocalZoneNumber, TwelvePlusTheOffsetInWholeHours)
{
    // Part hours are dropped toward zero before 12 is added: 345 gives 5 and 17, -210 gives -3 and
    // 9. With 780 and -720 the result reaches 25 and 0, outside the 1 to 22 found in the table.
    const std::pair<int, int> cases[] = {{480, 20}, {-300, 7}, {330, 17}, {345, 17}, {-210, 9},
                                         {0, 12},   {-720, 0}, {780, 25}, {59, 12},  {-59, 12}};
    for (const auto& [offset, zoneNumber] : cases)
        EXPECT_EQ(localZoneNumber(FixedZone(offset, "")), zoneNumber) << offset;
}

std::vector<std::string> names(const NtpServerList& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list.entries()) {
        // A user's server has no known zone and carries 0; entries of the default table would fail
        // this check.
        EXPECT_EQ(entry.zoneNumber, 0);
        names.emplace_back(entry.server);
    }
    return names;
}

TEST(BuildServerList, UserListSkipsEmptyPieces)
{
    const FixedZone zone(0, "");
    NtpServerList list(zone);
    AppSettings settings{.defaultServers = false, .userServers = ";;a;;b;"};
    list.build(settings);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.count(), 2);
    EXPECT_FALSE(settings.defaultServers);
}

TEST(BuildServerList, UserListOfSeparatorsOnlyIsEmptyAndFallsBack)
{
    const FixedZone zone(0, "");
    NtpServerList list(zone);
    AppSettings settings{.defaultServers = false, .userServers = ";;;"};
    list.build(settings);
    EXPECT_EQ(list.count(), 0);
    // A list of separators alone still counts as a user list, so the flag stays false and the
    // table is not brought in.
    EXPECT_FALSE(settings.defaultServers);
    list.chooseNextServer(settings);
    EXPECT_EQ(settings.serverIndex, -1);
    EXPECT_EQ(list.currentServerName(), fallbackServer());
}

// A name longer than any host name (a profile edited by hand) is kept whole: its lookup fails
// and the next server is asked.
TEST(BuildServerList, LongNamesAreKeptWhole)
{
    const FixedZone zone(0, "");
    NtpServerList list(zone);
    const std::string longName(300, 'x');
    AppSettings settings{.defaultServers = false, .userServers = "a;" + longName + ";b"};
    list.build(settings);
    // All 300 characters come back, and the entries on either side are unaffected.
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", longName, "b"}));
}

TEST(BuildServerList, UserListIndexIsCheckedAgainstTheCount)
{
    struct Case {
        int index;
        int expectedIndex;
        const char* expectedName;
    };
    // Index 2 equals the count and is already out of range, so it becomes -1 just as 99 does.
    // Negative values pass through unchanged, and in both situations the name set beforehand
    // remains.
    for (const Case& c : {Case{1, 1, "b"}, Case{2, -1, "kept"}, Case{99, -1, "kept"}, Case{-1, -1, "kept"},
                          Case{-5, -5, "kept"}}) {
        const FixedZone zone(0, "");
        NtpServerList list(zone);
        list.setCurrentServerName("kept");
        AppSettings settings{.serverIndex = c.index, .defaultServers = false, .userServers = "a;b"};
        list.build(settings);
        EXPECT_EQ(settings.serverIndex, c.expectedIndex) << c.index;
        EXPECT_EQ(list.currentServerName(), c.expectedName) << c.index;
    }
}

TEST(BuildServerList, DefaultTableAppliesUnlessAUserListIsInUse)
{
    const AppSettings records[] = {
        {.serverIndex = 40, .defaultServers = true, .userServers = "a;b"},
        {.serverIndex = 40, .defaultServers = false},
        {.serverIndex = 40, .defaultServers = false, .userServers = ""},
    };
    // The record is copied because build changes its flag and index, and the array is const.
    for (AppSettings settings : records) {
        const FixedZone zone(0, "");
        NtpServerList list(zone);
        list.setCurrentServerName("kept");
        list.build(settings);
        ASSERT_EQ(list.count(), 30);
        for (int row = 0; row < 30; ++row)
            EXPECT_EQ(list.entries()[row].server, defaultServerTable()[row].server);
        EXPECT_TRUE(settings.defaultServers);
        EXPECT_EQ(settings.serverIndex, -1) << "row 40 is past the table's end";
        // Clearing the index does not choose the fallback: build leaves the name alone, and
        // selecting or stepping is what sets it.
        EXPECT_EQ(list.currentServerName(), "kept");
    }
}

TEST(BuildServerList, RebuildEmptiesTheListFirst)
{
    const FixedZone zone(0, "");
    NtpServerList list(zone);
    AppSettings settings;
    list.build(settings);
    // Assigning a whole new record resets the other settings too, so only entries left in the list
    // could spoil the result.
    settings = {.defaultServers = false, .userServers = "only.example"};
    list.build(settings);
    EXPECT_EQ(names(list), std::vector<std::string>{"only.example"});
}

TEST(selectServerByIndex, AddressedEntryOrTheFallback)
{
    const FixedZone zone(0, "");
    NtpServerList list(zone);
    AppSettings settings;
    list.build(settings);
    for (const int index : {0, 13, 29}) {
        settings.serverIndex = index;
        list.selectServerByIndex(settings);
        EXPECT_EQ(list.currentServerName(), defaultServerTable()[index].server);
        EXPECT_EQ(settings.serverIndex, index);
    }
    // Unlike build with a user list, selecting turns every one of these negative or too large
    // values into -1 and sets the fallback name.
    for (const int index : {-1, -7, 30, INT_MAX}) {
        settings.serverIndex = index;
        list.selectServerByIndex(settings);
        EXPECT_EQ(list.currentServerName(), fallbackServer()) << index;
        EXPECT_EQ(settings.serverIndex, -1) << index;
    }
}

std::vector<int> walk(int offset, int startIndex, int calls)
{
    const FixedZone zone(offset, "");
    NtpServerList list(zone);
    AppSettings settings;
    list.build(settings);
    // This has to follow build, which would turn an index past the table, such as 99, into -1
    // before chooseNextServer saw it.
    settings.serverIndex = startIndex;
    std::vector<int> rows;
    for (int i = 0; i < calls; ++i) {
        list.chooseNextServer(settings);
        rows.push_back(settings.serverIndex);
        EXPECT_EQ(list.currentServerName(), defaultServerTable()[rows.back()].server);
    }
    return rows;
}

TEST(chooseNextServer, DefaultTableWalksOutwardFromUtcPlus8)
{
    EXPECT_EQ(walk(480, -1, 7), (std::vector<int>{0, 12, 24, 13, 25, 14, 26}));
}

TEST(chooseNextServer, DefaultTableWalksOutwardFromUtcMinus5)
{
    // Offset -300 is zone 7, held by row 21 alone. Rows 7, 20 and 22 (zones 6, 8, 6) are one away;
    // 5, 8, 19 and 23 (zones 5, 9, 9, 5) are two away.
    EXPECT_EQ(walk(-300, -1, 8), (std::vector<int>{21, 7, 20, 22, 5, 8, 19, 23}));
}

TEST(chooseNextServer, DefaultTableContinuesFromTheStoredServer)
{
    EXPECT_EQ(walk(480, 12, 2), (std::vector<int>{24, 13}));
    EXPECT_EQ(walk(480, 99, 1), (std::vector<int>{0}));
}

// A whole cycle visits every row once, nearest zones first and equal distances in table order,
// then starts again at the nearest.
TEST(chooseNextServer, DefaultTableCycleCoversEveryRowByDistance)
{
    // These give zones 20, 7, 12, 17, 25 and 0. The last two lie beyond the table's zones, so
    // there the walk moves in one direction only.
    for (const int offset : {480, -300, 0, 330, 780, -720}) {
        const int localZone = localZoneNumber(FixedZone(offset, ""));
        const std::vector<int> rows = walk(offset, -1, 31);
        std::vector<bool> seen(30, false);
        for (size_t i = 0; i < 30; ++i) {
            // Thirty steps without a repeat over thirty rows prove that no row was left out.
            ASSERT_FALSE(seen[rows[i]]) << offset;
            seen[rows[i]] = true;
            if (i == 0)
                continue;
            const int before = std::abs(localZone - defaultServerTable()[rows[i - 1]].zoneNumber);
            const int now = std::abs(localZone - defaultServerTable()[rows[i]].zoneNumber);
            // Distance decides first and the row number breaks ties, so exactly one order is
            // accepted for each zone.
            EXPECT_TRUE(before < now || (before == now && rows[i - 1] < rows[i])) << offset << " step " << i;
        }
        EXPECT_EQ(rows[30], rows[0]) << offset;
    }
}

TEST(chooseNextServer, UserListStepsAndWraps)
{
    const std::pair<int, int> cases[] = {{2, 0}, {-5, 0}, {-1, 0}, {0, 1}, {1, 2}, {3, 0}, {INT_MAX, 0}};
    for (const auto& [start, expected] : cases) {
        // The zone has no influence on a user list, whose entries are taken in the order written.
        const FixedZone zone(480, "");
        NtpServerList list(zone);
        AppSettings settings{.defaultServers = false, .userServers = "a;b;c"};
        list.build(settings);
        settings.serverIndex = start;
        list.chooseNextServer(settings);
        EXPECT_EQ(settings.serverIndex, expected) << start;
        // The names are single letters in index order, so the expected index also gives the name:
        // 1 is "b".
        EXPECT_EQ(list.currentServerName(), std::string(1, static_cast<char>('a' + expected))) << start;
    }
}

}  // namespace
}  // namespace velunor::test
