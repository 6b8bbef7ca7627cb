// Whole updates over real sockets where the server list holds names and IPv6 addresses: a name
// the tests' lookup maps to several loopback addresses is a pool, each address a server with a
// vote of its own; servers are counted by address, never by name; IPv6 is asked like IPv4.
#include "core/nettime/NetworkUpdate.h"
#include "support/FakePlatform.h"
#include "support/LoopbackServerSet.h"
#include "support/RecordingProgress.h"

#include <netdb.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace velunor;
using namespace velunor::test;

namespace {

// One update over a list text, the first entry chosen, with names looked up in `names`.
struct NamedUpdate {
    NamedUpdate(const std::string& list, std::map<std::string, std::vector<std::string>> names, NetworkUpdate::Query query)
        : update(progress, servers, settings, backoff, std::move(query),
                 [names = std::move(names)](const std::string& host, std::vector<NetAddress>& addresses) {
                     const auto it = names.find(host);
                     if (it == names.end())
                         return EAI_NONAME;
                     for (const std::string& address : it->second)
                         addresses.push_back(NetAddress::parse(address).value());
                     return 0;
                 })
    {
        settings.userServers = list;
        settings.defaultServers = false;
        settings.serverIndex = 0;
        servers.build(settings);
        servers.selectServerByIndex(settings);
    }

    FixedZone zone{0, "UTC"};
    NtpServerList servers{zone};
    AppSettings settings;
    RecordingProgress progress;
    ServerBackoff backoff;
    NetworkUpdate update;
};

double seconds(int64_t offset) { return std::chrono::duration<double>(HundredNanoseconds{offset}).count(); }

struct SourcesTest : testing::Test {
    SourcesTest() { client.timeoutMs = 300; }

    SntpClient client;
};

TEST_F(SourcesTest, PoolNameIsFourServersAndItsLiarIsNamedByAddress)
{
    LoopbackServerSet pool(defaultClock(), 4, 0, 30);
    ASSERT_TRUE(pool.allServing());
    pool.server(2).setShift(LoopbackServerSet::kFiveYears);
    std::vector<std::string> addresses;
    for (int i = 0; i < pool.count(); ++i)
        addresses.push_back(pool.address(i));

    NamedUpdate run("pool.test", {{"pool.test", addresses}}, pool.query(client));
    const std::optional<int64_t> offset = run.update.run();
    const SourceReport& sources = run.update.sources();
    ASSERT_TRUE(offset) << sourceReportText(sources, Language::English);
    EXPECT_NEAR(seconds(*offset), 0, 0.005);
    EXPECT_EQ(sources.answered.size(), 4u);
    EXPECT_EQ(sources.falseTickers, std::vector<std::string>{"pool.test (127.0.0.32)"});
    EXPECT_EQ(sourceReportText(sources, Language::English).substr(0, 24), "3 of 4 servers agree wit");
    EXPECT_EQ(run.settings.serverIndex, 0) << "the saved index names the list entry";
    for (int i = 0; i < pool.count(); ++i)
        EXPECT_GE(pool.server(i).requests(), 1) << pool.address(i);
}

TEST_F(SourcesTest, IPv6ServersGiveTheTime)
{
    SntpResponder v6(defaultClock(), "::1");
    ASSERT_TRUE(v6.isServing());
    v6.setShift(std::chrono::seconds{3});
    const LoopbackServerSet none(defaultClock(), 0);
    for (const std::string list : {"::1", "[::1]", "v6only.test"}) {
        NamedUpdate run(list, {{"v6only.test", {"::1"}}}, none.query(client, {&v6}));
        const std::optional<int64_t> offset = run.update.run();
        ASSERT_TRUE(offset) << list << ": " << sourceReportText(run.update.sources(), Language::English);
        EXPECT_NEAR(seconds(*offset), 3, 0.005) << list;
        EXPECT_EQ(run.update.sources().agreeing().size(), 1u) << list;
    }
}

// One IPv4 and one IPv6 address: one server with two ways in. Its IPv6 address is asked first,
// as the resolver gives it, does not answer, and the IPv4 address is tried next.
TEST_F(SourcesTest, DualStackHostIsOneServerThatFallsBackToItsSecondAddress)
{
    LoopbackServerSet v4(defaultClock(), 2, 0, 40);
    SntpResponder v6(defaultClock(), "::1");
    ASSERT_TRUE(v4.allServing() && v6.isServing());
    v6.setSilent(true);
    v4.server(1).setShift(LoopbackServerSet::kFiveYears);

    // The same machine listed again by its IPv4 address adds no vote: with the liar that makes
    // two servers, one against one, which is no majority.
    NamedUpdate run("dual.test;127.0.0.40;127.0.0.41", {{"dual.test", {"::1", "127.0.0.40"}}},
                    v4.query(client, {&v6}));
    EXPECT_FALSE(run.update.run());
    EXPECT_EQ(run.update.sources().answered,
              (std::vector<std::string>{"dual.test (127.0.0.40)", "127.0.0.41"}));
    EXPECT_EQ(v6.requests(), 1);
}

struct MajorityCase {
    const char* name;
    int liars;   // listed first, all five years ahead: they agree with each other
    int honest;
    bool honestTime;  // else no time at all
};

class MajorityTest : public SourcesTest, public testing::WithParamInterface<MajorityCase> {};

TEST_P(MajorityTest, LiarsListedFirstCannotWinWithoutAMajority)
{
    const MajorityCase& c = GetParam();
    LoopbackServerSet net(defaultClock(), c.liars + c.honest, 0, 50);
    ASSERT_TRUE(net.allServing());
    for (int i = 0; i < c.liars; ++i)
        net.server(i).setShift(LoopbackServerSet::kFiveYears);
    NamedUpdate run(net.serverList(), {}, net.query(client));
    const std::optional<int64_t> offset = run.update.run();
    ASSERT_EQ(offset.has_value(), c.honestTime) << sourceReportText(run.update.sources(), Language::English);
    if (offset) {
        EXPECT_NEAR(seconds(*offset), 0, 0.005);
        EXPECT_EQ(run.update.sources().falseTickers.size(), static_cast<size_t>(c.liars));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MajorityTest,
                         testing::Values(MajorityCase{"TwoLiarsBeforeThreeHonest", 2, 3, true},
                                         MajorityCase{"TwoAgainstTwo", 2, 2, false},
                                         MajorityCase{"TwoLiarsBeforeFourHonest", 2, 4, true},
                                         MajorityCase{"OneLiarBeforeTwoHonest", 1, 2, true}),
                         [](const testing::TestParamInfo<MajorityCase>& info) { return info.param.name; });

// One machine under two names has one vote.
TEST_F(SourcesTest, ServersAreCountedByAddressNotByName)
{
    LoopbackServerSet net(defaultClock(), 2, 0, 60);
    ASSERT_TRUE(net.allServing());
    net.server(0).setShift(LoopbackServerSet::kFiveYears);
    NamedUpdate run("liar.test;alias.test;127.0.0.61",
                    {{"liar.test", {"127.0.0.60"}}, {"alias.test", {"127.0.0.60"}}}, net.query(client));
    EXPECT_FALSE(run.update.run());
    EXPECT_EQ(run.update.sources().answered, (std::vector<std::string>{"liar.test (127.0.0.60)", "127.0.0.61"}));
}

// Without a route out, servers on this PC are still asked, and those beyond it are not.
TEST_F(SourcesTest, WithoutARouteOutOnlyServersThatNeedNoneAreAsked)
{
    LoopbackServerSet net(defaultClock(), 2, 0, 70);
    ASSERT_TRUE(net.allServing());
    const NetAddress beyondThisPc = NetAddress::parse("198.51.100.7").value();
    ASSERT_FALSE(needsNoRouteTo(beyondThisPc.socketAddress(), listInterfaceAddresses()))
        << "this PC is on the network of 198.51.100.7";
    int askedBeyond = 0;
    const NetworkUpdate::Query loopbackOnly = [&, query = net.query(client)](const TimeSource& source, NtpReply& reply) {
        askedBeyond += source.address() == beyondThisPc;
        return query(source, reply);
    };
    for (const char* list : {"127.0.0.70", "198.51.100.7;127.0.0.70;127.0.0.71"}) {
        NamedUpdate run(list, {}, loopbackOnly);
        run.progress.connected = false;
        EXPECT_TRUE(run.update.run()) << list << ": " << sourceReportText(run.update.sources(), Language::English);
    }
    EXPECT_EQ(askedBeyond, 0);

    NamedUpdate beyond("198.51.100.7", {}, loopbackOnly);
    beyond.progress.connected = false;
    EXPECT_FALSE(beyond.update.run());
    EXPECT_EQ(beyond.update.attempts(), 0) << "fails at once";
}

}  // namespace

namespace {

struct AuthenticationCase {
    const char* name;
    int liars;            // listed after the server marked for authentication, all five years ahead
    int honest;           // listed after them
    bool authenticFails;  // the marked server gives no authentic reply
    bool honestTime;      // else no time at all
};

class AuthenticationTest : public SourcesTest, public testing::WithParamInterface<AuthenticationCase> {};

// The marked server's answers stand for authenticated ones here; the real exchange is tested
// against chronyd in the nts area.
TEST_P(AuthenticationTest, AnAuthenticatedServerCannotBeOutvotedAndIsNeeded)
{
    const AuthenticationCase& c = GetParam();
    LoopbackServerSet net(defaultClock(), 1 + c.liars + c.honest, 0, 60);
    ASSERT_TRUE(net.allServing());
    for (int i = 1; i <= c.liars; ++i)
        net.server(i).setShift(LoopbackServerSet::kFiveYears);
    const NetworkUpdate::Query plain = net.query(client);
    const bool fails = c.authenticFails;
    NamedUpdate run("nts " + net.serverList(), {}, [plain, fails](const TimeSource& source, NtpReply& reply) {
        if (source.nts && fails) {
            reply.ntsFailure = NtsFailure::NotAuthentic;
            return false;
        }
        const bool answered = plain(source, reply);
        reply.authenticated = answered && source.nts;
        return answered;
    });
    const std::optional<int64_t> offset = run.update.run();
    const SourceReport& report = run.update.sources();
    ASSERT_EQ(offset.has_value(), c.honestTime) << sourceReportText(report, Language::English);
    if (offset) {
        EXPECT_NEAR(seconds(*offset), 0, 0.005);
        EXPECT_EQ(report.authenticated, std::vector<std::string>{"127.0.0.60"});
        EXPECT_EQ(report.falseTickers.size(), static_cast<size_t>(c.liars));
        EXPECT_EQ(report.agreeing().size(), static_cast<size_t>(1 + c.honest));
    } else {
        ASSERT_EQ(report.ntsFailed.size(), 1u);
        EXPECT_EQ(report.ntsFailed[0], std::make_pair(std::string("127.0.0.60"), NtsFailure::NotAuthentic));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AuthenticationTest,
                         testing::Values(AuthenticationCase{"StandsAloneAgainstTwoAgreeingLiars", 2, 0, false, true},
                                         AuthenticationCase{"HonestOthersJoinIt", 0, 2, false, true},
                                         AuthenticationCase{"LiarsAreLeftOutBesideHonestOthers", 2, 1, false, true},
                                         AuthenticationCase{"WithoutItNoTimeEvenFromAgreeingOthers", 0, 3, true, false}),
                         [](const testing::TestParamInfo<AuthenticationCase>& info) { return info.param.name; });

}  // namespace
