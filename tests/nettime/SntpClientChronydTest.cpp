// The client against a real chronyd serving the same PC clock: the true offset is 0.
#include "core/nettime/SntpClient.h"

#include "core/nettime/HostLookup.h"

#include "support/ChronydTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velunor {
namespace {

class SntpClientChronydTest : public test::ChronydTest {};

TEST_F(SntpClientChronydTest, QueriesSucceedWithAnOffsetNearZero)
{
    SntpClient client;
    client.timeoutMs = 1500;
    for (int i = 0; i < 12; ++i) {
        NtpReply reply;
        // The assertion ends the test at the first failed query, before the reply's fields are
        // read.
        ASSERT_TRUE(client.queryServer(NetAddress::parse("127.0.0.1").value(), reply, chronyd_->port()))
            << SntpClient::getLastError();
        // With one clock on both sides, the measured offset comes from unequal legs alone and is
        // at most half the round trip.
        EXPECT_NEAR(reply.offset, 0.0, 0.005) << "query " << i;
        EXPECT_LT(stampDiff(reply.destination, reply.originate), 0.05);
    }
}

TEST_F(SntpClientChronydTest, HostNameOfTheLoopbackWorks)
{
    SntpClient client;
    client.timeoutMs = 1500;
    std::vector<NetAddress> addresses;
    ASSERT_EQ(resolveHost("localhost", addresses), 0);
    // The lookup may list ::1 first, so the IPv4 loopback is picked out, the address at which the
    // other test reaches chronyd.
    const auto v4 = std::find_if(addresses.begin(), addresses.end(),
                                 [](const NetAddress& address) { return address.family() == AF_INET; });
    // Must come before the iterator is dereferenced, since without an IPv4 entry it is the end
    // iterator.
    ASSERT_NE(v4, addresses.end());
    NtpReply reply;
    ASSERT_TRUE(client.queryServer(*v4, reply, chronyd_->port())) << SntpClient::getLastError();
    EXPECT_NEAR(reply.offset, 0.0, 0.005);
}

}  // namespace
}  // namespace velunor
