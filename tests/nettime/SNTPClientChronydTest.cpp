// The client against a real chronyd serving the same PC clock: the true offset is 0.
#include "nettime/SNTPClient.h"

#include "support/ChronydTest.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

class SNTPClientChronydTest : public test::ChronydTest {};

TEST_F(SNTPClientChronydTest, QueriesSucceedWithAnOffsetNearZero)
{
    CSNTPClient client;
    client.nTimeoutMs = 1500;
    // A fresh reply per pass keeps one query's result from standing in for the next.
    for (int i = 0; i < 12; ++i) {
        tNtpReply reply;
        ASSERT_TRUE(client.QueryServer("127.0.0.1", reply, chronyd_->Port())) << CSNTPClient::GetLastError();
        // Client and server read one clock, so an exchange can err by at most half its round trip.
        EXPECT_NEAR(reply.dOffset, 0.0, 0.005) << "query " << i;
        EXPECT_LT(StampDiff(reply.tsDestination, reply.tsOriginate), 0.05);
    }
}

TEST_F(SNTPClientChronydTest, HostNameOfTheLoopbackWorks)
{
    CSNTPClient client;
    client.nTimeoutMs = 1500;
    tNtpReply reply;
    // Takes a name where the other test takes a literal address, so the client's own lookup is
    // exercised too.
    ASSERT_TRUE(client.QueryServer("localhost", reply, chronyd_->Port())) << CSNTPClient::GetLastError();
    EXPECT_NEAR(reply.dOffset, 0.0, 0.005);
}

}  // namespace
}  // namespace velunor
