// Server addresses as the list gives them, and host names looked up within a time limit.
#include "core/nettime/HostLookup.h"

#include "platform/ManualResetEvent.h"

#include <netdb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace velunor {
namespace {

struct LiteralCase {
    const char* text;
    std::optional<const char*> address;  // as text() gives it; none: not an address
    // Compared just for rows that hold an address; the 0 in the refused rows is never looked at.
    int family;
};

class NetAddressLiteralTest : public testing::TestWithParam<LiteralCase> {};

TEST_P(NetAddressLiteralTest, ParsesIPv4AndIPv6WithOrWithoutBrackets)
{
    const LiteralCase& c = GetParam();
    const std::optional<NetAddress> parsed = NetAddress::parse(c.text);
    // Compares whether there is an address before what it is, so a refused literal ends the test
    // here and the optionals are not dereferenced empty.
    ASSERT_EQ(parsed.has_value(), c.address.has_value()) << c.text;
    if (!parsed)
        return;
    EXPECT_EQ(parsed->text(), *c.address);
    EXPECT_EQ(parsed->family(), c.family);
}

// The rows fix the canonical text: brackets and a numeric zone are dropped and zeros are
// compressed. Refused are host names, the short form 127.1 that older parsers expand, brackets
// around IPv4 or left open, and a port after the bracket.
INSTANTIATE_TEST_SUITE_P(
    Table, NetAddressLiteralTest,
    testing::Values(LiteralCase{"192.0.2.7", "192.0.2.7", AF_INET}, LiteralCase{"2001:db8::1", "2001:db8::1", AF_INET6},
                    LiteralCase{"[2001:db8::1]", "2001:db8::1", AF_INET6},
                    LiteralCase{"2001:0db8:0000::0001", "2001:db8::1", AF_INET6}, LiteralCase{"::1", "::1", AF_INET6},
                    LiteralCase{"[::1]", "::1", AF_INET6}, LiteralCase{"fe80::1%1", "fe80::1", AF_INET6},
                    LiteralCase{"pool.example.org", std::nullopt, 0}, LiteralCase{"127.1", std::nullopt, 0},
                    LiteralCase{"[192.0.2.7]", std::nullopt, 0}, LiteralCase{"[2001:db8::1", std::nullopt, 0},
                    LiteralCase{"[2001:db8::1]:123", std::nullopt, 0},
                    LiteralCase{"fe80::1%no-such-interface", std::nullopt, 0}, LiteralCase{"", std::nullopt, 0}));

TEST(HostLookupTest, SystemLookupGivesLocalhostsLoopbackAddressesOnce)
{
    std::vector<NetAddress> addresses;
    ASSERT_EQ(resolveHost("localhost", addresses), 0);
    ASSERT_FALSE(addresses.empty());
    for (size_t i = 0; i < addresses.size(); ++i) {
        EXPECT_TRUE(addresses[i].text() == "127.0.0.1" || addresses[i].text() == "::1") << addresses[i].text();
        // Compares each address with those before it. A system lookup can list one address several
        // times, once per socket type, so duplicates have to be removed on the way.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(addresses[i] == addresses[j]);
    }
    // The vector still holds the loopback addresses here, so this checks the returned code and
    // nothing about the output.
    EXPECT_EQ(resolveHost("no-such-host.invalid", addresses), EAI_NONAME);
}

TEST(HostLookupTest, ResolversAnswerAndCodeComeThrough)
{
    // Takes the place of the system lookup, so the answer and its order do not depend on the
    // machine's network settings.
    const HostResolver twoFamilies = [](const std::string&, std::vector<NetAddress>& out) {
        out = {NetAddress::parse("::1").value(), NetAddress::parse("127.0.0.3").value()};
        return 0;
    };
    std::vector<NetAddress> addresses;
    ASSERT_EQ(lookupHost("dual.example.test", 1000, twoFamilies, addresses), 0);
    ASSERT_EQ(addresses.size(), 2u);
    EXPECT_EQ(addresses[0].text(), "::1");  // the resolver's order is kept
    EXPECT_EQ(addresses[1].text(), "127.0.0.3");

    const HostResolver unknown = [](const std::string&, std::vector<NetAddress>&) { return EAI_NONAME; };
    EXPECT_EQ(lookupHost("no-such-host.invalid", 1000, unknown, addresses), EAI_NONAME);
}

TEST(HostLookupTest, SlowLookupIsAbandonedInTimeAndFinishesHarmlessly)
{
    // Shared ownership keeps the event alive for whichever side lets go last: the resolver's copy
    // still needs it after the caller has moved on.
    auto finished = std::make_shared<ManualResetEvent>();
    const HostResolver slow = [finished](const std::string&, std::vector<NetAddress>& out) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        // Written about 500 ms after the caller's 100 ms limit has passed. If this went straight
        // into the caller's vector, it would be touching memory the caller may already have
        // released.
        out = {NetAddress::parse("127.0.0.1").value()};
        finished->set();
        return 0;
    };
    std::vector<NetAddress> addresses;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lookupHost("slow.example.test", 100, slow, addresses), EAI_AGAIN);
    // The bound is the resolver's own sleep of 600 ms: returning sooner proves the caller did not
    // join the lookup, and it leaves 500 ms of slack for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600))
        << "the caller must not wait for the abandoned lookup";
    EXPECT_TRUE(addresses.empty());
    // The abandoned lookup finishes after the caller's memory is gone (the sanitizers watch it).
    EXPECT_TRUE(finished->wait(5000));
}

}  // namespace
}  // namespace velunor
