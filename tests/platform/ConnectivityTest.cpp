// Whether the network can be reached, as one interface address tells: an interface that is up,
// has a link and an IPv4 address, other than loopback.
#include "platform/Connectivity.h"

#include <net/if.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

namespace velunor {
namespace {

struct InterfaceCase {
    const char* name;
    unsigned flags;
    int family;
    bool reaches;
};

class Connectivity : public ::testing::TestWithParam<InterfaceCase> {};

TEST_P(Connectivity, OneInterfaceAddress)
{
    const InterfaceCase& c = GetParam();
    EXPECT_EQ(reachesTheNetwork(c.flags, c.family), c.reaches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Connectivity,
    ::testing::Values(InterfaceCase{"LinkedWithIPv4", IFF_UP | IFF_RUNNING, AF_INET, true},
                      InterfaceCase{"SwitchedOnWithoutALink", IFF_UP, AF_INET, false},
                      InterfaceCase{"OnlyAnIPv6Address", IFF_UP | IFF_RUNNING, AF_INET6, false},
                      InterfaceCase{"Loopback", IFF_UP | IFF_RUNNING | IFF_LOOPBACK, AF_INET, false},
                      InterfaceCase{"SwitchedOff", IFF_RUNNING, AF_INET, false}),
    [](const ::testing::TestParamInfo<InterfaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velunor
