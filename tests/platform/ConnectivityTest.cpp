// Whether there is a route out, as the list of interface addresses tells, and which servers are
// reached without one.
#include "platform/Connectivity.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace velunor {
namespace {

// Tries IPv4 first, then IPv6. The family is set only after a successful parse, so text that is
// neither leaves it at zero, which is AF_UNSPEC. A sockaddr_storage has room for both kinds.
sockaddr_storage socketAddress(const std::string& text)
{
    sockaddr_storage address{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1)
        v4->sin_family = AF_INET;
    else if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1)
        v6->sin6_family = AF_INET6;
    return address;
}

// "192.168.1.20/255.255.255.0" with its flags.
InterfaceAddress interfaceAt(unsigned flags, const std::string& address, const std::string& netmask)
{
    return {flags, socketAddress(address), socketAddress(netmask)};
}

// An interface needs both flags to count as linked. The route table below also tries each flag
// alone and expects no route.
constexpr unsigned kLinked = IFF_UP | IFF_RUNNING;
const InterfaceAddress kLoopback4 = interfaceAt(kLinked | IFF_LOOPBACK, "127.0.0.1", "255.0.0.0");
// With all 128 bits set in the mask, this network holds ::1 and nothing else.
const InterfaceAddress kLoopback6 = interfaceAt(kLinked | IFF_LOOPBACK, "::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
const InterfaceAddress kLan4 = interfaceAt(kLinked, "192.168.1.20", "255.255.255.0");
// An fe80:: address is valid on its own link only, so it is no sign of a route out.
const InterfaceAddress kLinkLocal6 = interfaceAt(kLinked, "fe80::1c2d:3eff:fe4f:5a6b", "ffff:ffff:ffff:ffff::");
const InterfaceAddress kGlobal6 = interfaceAt(kLinked, "2001:db8:1:2::20", "ffff:ffff:ffff:ffff::");
// Unique local addresses (fd00::/8) are private, much like 192.168.x.x, yet they count as a route
// out, as a private IPv4 address does.
const InterfaceAddress kUniqueLocal6 = interfaceAt(kLinked, "fd12:3456:789a:1::20", "ffff:ffff:ffff:ffff::");

// The name becomes the suffix of the test's name, so it must be unique in the table and made of
// letters and digits only.
struct RouteCase {
    const char* name;
    std::vector<InterfaceAddress> interfaces;
    bool routeOut;
};

class RouteOutTest : public testing::TestWithParam<RouteCase> {};

TEST_P(RouteOutTest, LinkedInterfaceWithIPv4OrGlobalIPv6)
{
    EXPECT_EQ(hasRouteOut(GetParam().interfaces), GetParam().routeOut);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RouteOutTest,
    testing::Values(RouteCase{"Nothing", {}, false}, RouteCase{"LoopbackOnly", {kLoopback4, kLoopback6}, false},
                    RouteCase{"LanWithIPv4", {kLoopback4, kLan4}, true},
                    RouteCase{"IPv6OnlyNetwork", {kLoopback4, kLoopback6, kLinkLocal6, kGlobal6}, true},
                    RouteCase{"IPv6UniqueLocalNetwork", {kLoopback6, kLinkLocal6, kUniqueLocal6}, true},
                    // Every interface that is switched on has one of these, linked or not.
                    RouteCase{"LinkLocalIPv6Only", {kLoopback4, kLinkLocal6}, false},
                    RouteCase{"SwitchedOnWithoutALink", {interfaceAt(IFF_UP, "192.168.1.20", "255.255.255.0")}, false},
                    RouteCase{"SwitchedOff", {interfaceAt(IFF_RUNNING, "192.168.1.20", "255.255.255.0")}, false}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

struct NoRouteCase {
    const char* server;
    bool needsNoRoute;
};

class NeedsNoRouteTest : public testing::TestWithParam<NoRouteCase> {};

// Only loopback and link-local addresses are up, beside one LAN of a switched-on interface.
TEST_P(NeedsNoRouteTest, ServersOnThisPcTheLinkOrAConnectedNetwork)
{
    // The 10.1.x.x interface is up but not running, so a network counts as connected here even
    // without a link.
    const std::vector<InterfaceAddress> interfaces = {kLoopback4, kLoopback6, kLinkLocal6,
                                                      interfaceAt(IFF_UP, "10.1.0.5", "255.255.0.0")};
    const sockaddr_storage server = socketAddress(GetParam().server);
    // These cases carry no name and are numbered by gtest, so the message gives the server that
    // failed.
    EXPECT_EQ(needsNoRouteTo(reinterpret_cast<const sockaddr*>(&server), interfaces), GetParam().needsNoRoute)
        << GetParam().server;
}

INSTANTIATE_TEST_SUITE_P(Table, NeedsNoRouteTest,
                         testing::Values(NoRouteCase{"127.0.0.1", true}, NoRouteCase{"127.0.0.12", true},
                                         NoRouteCase{"::1", true}, NoRouteCase{"fe80::1", true},
                                         NoRouteCase{"169.254.10.1", true}, NoRouteCase{"10.1.200.7", true},
                                         NoRouteCase{"10.2.0.7", false}, NoRouteCase{"192.0.2.7", false},
                                         NoRouteCase{"2001:db8::123", false}));

}  // namespace
}  // namespace velunor
