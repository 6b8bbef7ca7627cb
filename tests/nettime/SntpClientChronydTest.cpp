// The client against a real chronyd serving the same PC clock: the true offset is 0.
#include "core/nettime/SntpClient.h"

#include "support/ChronydTest.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

class SntpClientChronydTest : public test::ChronydTest {};

TEST_F(SntpClientChronydTest, QueriesSucceedWithAnOffsetNearZero)
{
    SntpClient client;
    client.timeoutMs = 1500;
    for (int i = 0; i < 12; ++i) {
        NtpReply reply;
        ASSERT_TRUE(client.queryServer("127.0.0.1", reply, chronyd_->port())) << SntpClient::getLastError();
        EXPECT_NEAR(reply.offset, 0.0, 0.005) << "query " << i;
        EXPECT_LT(stampDiff(reply.destination, reply.originate), 0.05);
    }
}

TEST_F(SntpClientChronydTest, HostNameOfTheLoopbackWorks)
{
    SntpClient client;
    client.timeoutMs = 1500;
    NtpReply reply;
    ASSERT_TRUE(client.queryServer("localhost", reply, chronyd_->port())) << SntpClient::getLastError();
    EXPECT_NEAR(reply.offset, 0.0, 0.005);
}

}  // namespace
}  // namespace velunor
