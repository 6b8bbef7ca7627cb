// The NTS mark of a server in the profile's list text: read and written back unchanged, and
// no list written before the mark existed reads any differently.
#include "core/settings/NtpServerList.h"
#include "core/settings/ServerEntryText.h"
#include "core/settings/ServerNameRule.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velunor::test {
namespace {

TEST(ServerEntryText, ReadsTheMarkAndWritesThePieceBack)
{
    struct Case {
        std::string piece;
        std::string name;
        bool nts;
    };
    const std::string name31(31, 'n');
    const Case cases[] = {
        {"pool.ntp.org", "pool.ntp.org", false},
        {"nts time.example.test", "time.example.test", true},
        {"nts 127.0.0.1", "127.0.0.1", true},
        {"nts 2001:db8::1", "2001:db8::1", true},
        {"nts " + name31, name31, true},
        // Not the mark: these stay names, as older versions read them, and fail the lookup.
        {"nts ", "nts ", false},
        {"NTS time.example.test", "NTS time.example.test", false},
        {"time.example.test nts", "time.example.test nts", false},
        {"nts nts a", "nts a", true},
    };
    for (const Case& c : cases) {
        const NtpServerInfo server = parseServerEntry(c.piece);
        EXPECT_EQ(server.server, c.name) << c.piece;
        EXPECT_EQ(server.nts, c.nts) << c.piece;
        EXPECT_EQ(server.zoneNumber, 0) << c.piece;
        EXPECT_EQ(formatServerEntry(server), c.piece);
    }
}

TEST(ServerEntryText, TheLongestDnsNameIsKeptWholeWithItsMark)
{
    const std::string name = std::string(63, 'x') + '.' + std::string(63, 'y') + '.' + std::string(63, 'z') + '.' +
                             std::string(61, 'w');
    ASSERT_EQ(name.size(), kMaxServerNameBytes);
    const NtpServerInfo server = parseServerEntry("nts " + name);
    EXPECT_EQ(server.server, name);
    EXPECT_TRUE(server.nts);
    EXPECT_EQ(formatServerEntry(server), "nts " + name);
}

// What keeps the mark apart from names, and why an older version finds no server by it.
TEST(ServerEntryText, NoNameTheEditorAcceptsCarriesTheMark)
{
    EXPECT_EQ(checkServerName("nts time.example.test"), ServerNameProblem::HasSpaceOrControl);
    EXPECT_EQ(checkServerName(std::string(kNtsEntryMark)), ServerNameProblem::HasSpaceOrControl);
}

TEST(ServerEntryText, TheUserListCarriesTheMarkToItsEntries)
{
    const FixedZone zone(0, "");
    NtpServerList list(zone);
    AppSettings settings{.defaultServers = false, .userServers = "a.example;nts b.example;;nts 127.0.0.1"};
    list.build(settings);
    std::vector<std::pair<std::string, bool>> entries;
    for (const NtpServerInfo& entry : list.entries())
        entries.emplace_back(entry.server, entry.nts);
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, bool>>{
                           {"a.example", false}, {"b.example", true}, {"127.0.0.1", true}}));
    for (const NtpServerInfo& row : defaultServerTable())
        EXPECT_FALSE(row.nts) << row.server;
}

}  // namespace
}  // namespace velunor::test
