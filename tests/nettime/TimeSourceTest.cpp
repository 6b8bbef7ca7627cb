// How a name's addresses become servers: a pool's addresses vote each on their own, a dual-stack
// host's two addresses are two ways into one server.
#include "core/nettime/TimeSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velunor {
namespace {

std::vector<NetAddress> addresses(const std::vector<std::string>& texts)
{
    std::vector<NetAddress> parsed;
    for (const std::string& text : texts)
        parsed.push_back(NetAddress::parse(text).value());
    return parsed;
}

struct NameCase {
    const char* name;
    std::vector<std::string> resolved;            // in the resolver's order
    std::vector<std::vector<std::string>> ways;  // each source's ways in, in order
};

class SourcesOfNameTest : public testing::TestWithParam<NameCase> {};

// The family with more addresses sets how many sources a name gives, and the nth address of each
// family shares the nth source. Two IPv6 and three IPv4 addresses give three sources, the third
// with its IPv4 way in alone.
TEST_P(SourcesOfNameTest, LargestFamilyCountsTheServers)
{
    // The entry number handed in must come back on each source, however many the name yields.
    const std::vector<TimeSource> sources = sourcesOfName(3, "time.example", addresses(GetParam().resolved));
    std::vector<std::vector<std::string>> ways;
    for (const TimeSource& source : sources) {
        EXPECT_EQ(source.entry, 3);
        ways.emplace_back();
        for (const NetAddress& address : source.waysIn)
            ways.back().push_back(address.text());
    }
    // Comparing the nested lists checks the number of sources, the grouping and the order within
    // each source at once. Without addresses both sides are empty.
    EXPECT_EQ(ways, GetParam().ways);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SourcesOfNameTest,
    testing::Values(
        NameCase{"OneAddress", {"192.0.2.1"}, {{"192.0.2.1"}}},
        NameCase{"DualStackHostIPv6First", {"2001:db8::1", "192.0.2.1"}, {{"2001:db8::1", "192.0.2.1"}}},
        NameCase{"PoolOfTwo", {"192.0.2.1", "192.0.2.2"}, {{"192.0.2.1"}, {"192.0.2.2"}}},
        NameCase{"PoolOfSixGivesFour",
                 {"192.0.2.1", "192.0.2.2", "192.0.2.3", "192.0.2.4", "192.0.2.5", "192.0.2.6"},
                 {{"192.0.2.1"}, {"192.0.2.2"}, {"192.0.2.3"}, {"192.0.2.4"}}},
        NameCase{"PoolOfBothFamiliesPairsThem",
                 {"2001:db8::1", "2001:db8::2", "192.0.2.1", "192.0.2.2", "192.0.2.3"},
                 {{"2001:db8::1", "192.0.2.1"}, {"2001:db8::2", "192.0.2.2"}, {"192.0.2.3"}}},
        NameCase{"NoAddress", {}, {}}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// The label follows wayIn, an index into waysIn that starts at the first address, so moving it to
// 1 changes the address shown while the name stays.
TEST(TimeSourceTest, LabelNamesTheAddressAskedBesideTheName)
{
    TimeSource pooled = sourcesOfName(0, "pool.example.org", addresses({"2001:db8::7", "192.0.2.7"})).front();
    EXPECT_EQ(pooled.label(), "pool.example.org (2001:db8::7)");
    pooled.wayIn = 1;
    EXPECT_EQ(pooled.label(), "pool.example.org (192.0.2.7)");
    // A name that is itself an address in brackets is shown once, without the brackets and without
    // the address repeated after it.
    EXPECT_EQ(sourcesOfName(0, "[2001:db8::7]", addresses({"2001:db8::7"})).front().label(), "2001:db8::7");
}

}  // namespace
}  // namespace velunor
