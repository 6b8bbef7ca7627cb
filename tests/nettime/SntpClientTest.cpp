#include "core/nettime/SntpClient.h"

#include "core/nettime/NtpPacket.h"
#include "platform/ManualResetEvent.h"
#include "support/ChronydServer.h"
#include "support/FakePlatform.h"
#include "support/SntpResponder.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

namespace velunor {
namespace {

using Steady = std::chrono::steady_clock;

int64_t msSince(Steady::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count();
}

class SntpClientTest : public testing::Test {
protected:
    SntpClientTest() { client_.timeoutMs = 1000; }

    bool Query(NtpReply& reply) { return client_.queryServer("127.0.0.1", reply, responder_.port()); }

    test::SntpResponder responder_{defaultClock()};
    SntpClient client_;
};

TEST_F(SntpClientTest, TimeoutStartsAtFiveSeconds)
{
    EXPECT_EQ(SntpClient().timeoutMs, 5000u);
}

struct ShiftCase {
    const char* name;
    int64_t shift;  // 100 ns
    int delayMs;
};

class SntpClientShiftTest : public SntpClientTest, public testing::WithParamInterface<ShiftCase> {};

TEST_P(SntpClientShiftTest, MeasuresTheServersShift)
{
    responder_.setShift(GetParam().shift);
    responder_.setDelayMs(GetParam().delayMs);
    NtpReply reply;
    ASSERT_TRUE(Query(reply)) << SntpClient::getLastError();
    const double expected = static_cast<double>(GetParam().shift) / kTicksPerSecond;
    // The server reads the same clock; what is left is how late this test server's thread wakes
    // on a busy machine (its receive time is read after the wake-up).
    EXPECT_NEAR(reply.offset, expected, 0.01);
    EXPECT_LE(reply.originate, reply.destination);
    EXPECT_GE(stampDiff(reply.transmit, reply.receive), GetParam().delayMs / 1000.0 - 1e-3);
    EXPECT_EQ(responder_.requests(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shifts, SntpClientShiftTest,
    testing::Values(ShiftCase{"Same", 0, 0}, ShiftCase{"AheadHalfASecond", 5'000'000, 0},
                    ShiftCase{"BehindTwoMinutes", -1'200'000'000, 0},
                    ShiftCase{"AheadTenYears", 3'155'760'000'000'000, 0},
                    ShiftCase{"SlowServerAhead", 12'345'678, 300}),
    [](const testing::TestParamInfo<ShiftCase>& info) { return info.param.name; });

TEST_F(SntpClientTest, ExampleExchangeGivesTheOffsetOfBothLegs)
{
    // T1 = 10.000 s on a clock that stands still; the server stamps T2 = 10.600 s and
    // T3 = 10.601 s: offset = (0.6 + 0.601) / 2 with T4 = T1.
    test::FixedClock clock(test::FixedClock::utc(2024, 5, 6, 7, 8, 10));
    test::SntpResponder responder(clock);
    responder.setMutation([](std::vector<uint8_t>& reply) {
        const NtpStamp t1 = stampFromWire(readWireStamp(&reply[kNtpOriginateOffset]));
        writeWireStamp(&reply[kNtpReceiveOffset], stampToWire(t1 + (NtpStamp{600} << 24) / 1000));
        writeWireStamp(&reply[kNtpTransmitOffset], stampToWire(t1 + (NtpStamp{601} << 24) / 1000));
    });
    SntpClient client(clock);
    NtpReply reply;
    ASSERT_TRUE(client.queryServer("127.0.0.1", reply, responder.port()));
    EXPECT_EQ(reply.originate, stampNow(clock));
    EXPECT_NEAR(stampDiff(reply.receive, reply.originate), 0.6, 1e-6);
    EXPECT_NEAR(stampDiff(reply.transmit, reply.originate), 0.601, 1e-6);
    // T4 is the fixed clock less the real time the reply waited before it was read, which a
    // busy machine stretches; with T4 = T1 the offset would be 0.6005 s.
    EXPECT_LE(reply.destination, reply.originate);
    EXPECT_DOUBLE_EQ(reply.offset, (stampDiff(reply.receive, reply.originate) +
                                     stampDiff(reply.transmit, reply.destination)) * 0.5);
    EXPECT_NEAR(reply.offset, 0.6005, 0.05);
}

struct EraCase {
    const char* name;
    int64_t clientAfterWrap;  // 100 ns after 2036-02-07 06:28:16 UTC
    int64_t serverShift;
};

class SntpClientEraTest : public testing::TestWithParam<EraCase> {};

TEST_P(SntpClientEraTest, OffsetStaysRightAcrossThe2036Wrap)
{
    test::FixedClock clock(test::FixedClock::utc(2036, 2, 7, 6, 28, 16) + GetParam().clientAfterWrap);
    test::SntpResponder responder(clock);
    responder.setShift(GetParam().serverShift);
    SntpClient client(clock);
    NtpReply reply;
    ASSERT_TRUE(client.queryServer("127.0.0.1", reply, responder.port()));
    // The fixed clocks do not see the real time the datagrams wait in the kernel; a wrong era
    // would be off by 2^32 s.
    EXPECT_NEAR(reply.offset, static_cast<double>(GetParam().serverShift) / kTicksPerSecond, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Eras, SntpClientEraTest,
                         testing::Values(EraCase{"BothJustAfter", 3 * kTicksPerSecond, 2'500'000},
                                         EraCase{"ServerAcross", -2'000'000, 4'000'000},
                                         EraCase{"ServerBehindAcross", 1'000'000, -30'000'000}),
                         [](const testing::TestParamInfo<EraCase>& info) { return info.param.name; });

struct BadReplyCase {
    const char* name;
    void (*corrupt)(std::vector<uint8_t>&);
};

class SntpClientBadReplyTest : public SntpClientTest, public testing::WithParamInterface<BadReplyCase> {};

TEST_P(SntpClientBadReplyTest, RefusedReplyFailsTheQuery)
{
    responder_.setMutation(GetParam().corrupt);
    NtpReply reply;
    EXPECT_FALSE(Query(reply));
    EXPECT_EQ(SntpClient::getLastError(), EBADMSG);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4330Section5, SntpClientBadReplyTest,
    testing::Values(
        BadReplyCase{"Truncated", [](std::vector<uint8_t>& r) { r.resize(40); }},
        BadReplyCase{"ClientMode", [](std::vector<uint8_t>& r) { r[0] = 0x1B; }},
        BadReplyCase{"Version7", [](std::vector<uint8_t>& r) { r[0] = 0x3C; }},
        BadReplyCase{"LeapAlarm", [](std::vector<uint8_t>& r) { r[0] |= 0xC0; }},
        BadReplyCase{"KissOfDeath", [](std::vector<uint8_t>& r) { r[1] = 0; }},
        BadReplyCase{"Stratum16", [](std::vector<uint8_t>& r) { r[1] = 16; }},
        BadReplyCase{"ReceiveZero",
                     [](std::vector<uint8_t>& r) { std::fill_n(&r[kNtpReceiveOffset], 8, uint8_t{0}); }},
        BadReplyCase{"TransmitZero",
                     [](std::vector<uint8_t>& r) { std::fill_n(&r[kNtpTransmitOffset], 8, uint8_t{0}); }}),
    [](const testing::TestParamInfo<BadReplyCase>& info) { return info.param.name; });

TEST_F(SntpClientTest, ReplyGivesTheRoundTripOnTheNetworkAndTheServersRootDistance)
{
    responder_.setDelayMs(40);  // time spent in the server is not network delay
    responder_.setRootDistance(0.25, 0.0625);
    NtpReply reply;
    ASSERT_TRUE(Query(reply));
    EXPECT_GE(reply.delay, 0.0);
    EXPECT_LT(reply.delay, 0.02);
    EXPECT_GT(stampDiff(reply.destination, reply.originate), 0.04);
    EXPECT_DOUBLE_EQ(reply.rootDelay, 0.25);
    EXPECT_DOUBLE_EQ(reply.rootDispersion, 0.0625);
    EXPECT_EQ(reply.kiss, NtpKiss::None);
}

TEST_F(SntpClientTest, KissOfDeathFailsTheQueryAndTellsItsCodeAndPoll)
{
    const std::pair<const char*, NtpKiss> codes[] = {
        {"DENY", NtpKiss::Deny}, {"RSTR", NtpKiss::Restrict}, {"RATE", NtpKiss::Rate}};
    for (const auto& [code, kiss] : codes) {
        responder_.setKissOfDeath(code, 7);
        NtpReply reply;
        EXPECT_FALSE(Query(reply)) << code;
        EXPECT_EQ(SntpClient::getLastError(), EBADMSG);
        EXPECT_EQ(reply.kiss, kiss) << code;
        EXPECT_EQ(reply.poll, 7) << code;
    }
}

TEST_F(SntpClientTest, ReplyFromAnotherPortDoesNotCount)
{
    responder_.setForgeFromOtherPort(true);
    responder_.setDelayMs(50);
    NtpReply reply;
    ASSERT_TRUE(Query(reply)) << SntpClient::getLastError();
    EXPECT_NEAR(reply.offset, 0.0, 0.01);
}

// A datagram that answers another request, even from the server's own address, is not the
// answer: it is dropped and the real one still counts; without the real one the query times out.
TEST_F(SntpClientTest, AReplyToAnotherRequestIsDroppedAndTheAnswerWaitedFor)
{
    responder_.setStrayReplyFirst(true);
    NtpReply reply;
    ASSERT_TRUE(Query(reply)) << SntpClient::getLastError();
    EXPECT_NEAR(reply.offset, 0.0, 0.01);

    responder_.setStrayReplyFirst(false);
    responder_.setMutation([](std::vector<uint8_t>& r) { r[kNtpOriginateOffset + 6] ^= 0x40; });
    EXPECT_FALSE(Query(reply));
    EXPECT_EQ(SntpClient::getLastError(), ETIMEDOUT);
}

TEST_F(SntpClientTest, SilentServerFailsWithTheTimeoutCodeAfterTheTimeout)
{
    responder_.setSilent(true);
    client_.timeoutMs = 300;
    NtpReply reply;
    const auto start = Steady::now();
    EXPECT_FALSE(Query(reply));
    const int64_t elapsed = msSince(start);
    EXPECT_EQ(SntpClient::getLastError(), ETIMEDOUT);
    EXPECT_GE(elapsed, 299);
    EXPECT_LT(elapsed, 300 + 1500) << "the wait for the reply is bounded by nTimeoutMs";
    EXPECT_EQ(responder_.requests(), 1);
}

TEST_F(SntpClientTest, ReplyLaterThanTheTimeoutFails)
{
    responder_.setDelayMs(400);
    client_.timeoutMs = 150;
    NtpReply reply;
    EXPECT_FALSE(Query(reply));
    EXPECT_EQ(SntpClient::getLastError(), ETIMEDOUT);
}

TEST_F(SntpClientTest, ClosedPortIsRefusedAtOnceWithItsOwnCode)
{
    const uint16_t closed = test::ChronydServer::freeUdpPort();
    ASSERT_NE(closed, 0);
    client_.timeoutMs = 3000;
    NtpReply reply;
    const auto start = Steady::now();
    EXPECT_FALSE(client_.queryServer("127.0.0.1", reply, closed));
    EXPECT_EQ(SntpClient::getLastError(), ECONNREFUSED);
    EXPECT_LT(msSince(start), 3000) << "a refused port must not cost the time-out";
}

TEST_F(SntpClientTest, FailureCodeIsKeptPerThread)
{
    responder_.setSilent(true);
    client_.timeoutMs = 100;
    NtpReply reply;
    EXPECT_FALSE(Query(reply));
    int otherThreadsCode = -1;
    std::thread([&] { otherThreadsCode = SntpClient::getLastError(); }).join();
    EXPECT_EQ(otherThreadsCode, 0);
    EXPECT_EQ(SntpClient::getLastError(), ETIMEDOUT);
}

// Lookups handed to the client in place of the system's, counting their calls.
struct CountingResolver {
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    HostResolver answering(int result, const char* address) const
    {
        return [calls = calls, result, address](const std::string&, in_addr& out) {
            ++*calls;
            inet_pton(AF_INET, address, &out);
            return result;
        };
    }
};

TEST_F(SntpClientTest, DottedAddressStartsNoLookup)
{
    CountingResolver resolver;
    SntpClient client(defaultClock(), resolver.answering(0, "127.0.0.1"));
    NtpReply reply;
    ASSERT_TRUE(client.queryServer("127.0.0.1", reply, responder_.port()));
    EXPECT_EQ(*resolver.calls, 0);
}

TEST_F(SntpClientTest, HostNameIsLookedUpFirst)
{
    CountingResolver resolver;
    SntpClient client(defaultClock(), resolver.answering(0, "127.0.0.1"));
    NtpReply reply;
    ASSERT_TRUE(client.queryServer("time.example.test", reply, responder_.port()));
    EXPECT_EQ(*resolver.calls, 1);
    EXPECT_EQ(responder_.requests(), 1);
}

TEST_F(SntpClientTest, HostThatDoesNotResolveFailsBeforeAnythingIsSent)
{
    CountingResolver resolver;
    SntpClient client(defaultClock(), resolver.answering(EAI_NONAME, "0.0.0.0"));
    NtpReply reply;
    EXPECT_FALSE(client.queryServer("no-such-host.invalid", reply, responder_.port()));
    EXPECT_EQ(SntpClient::getLastError(), EAI_NONAME);
    EXPECT_EQ(responder_.requests(), 0);
}

TEST_F(SntpClientTest, LocalhostResolvesThroughTheSystem)
{
    NtpReply reply;
    ASSERT_TRUE(client_.queryServer("localhost", reply, responder_.port())) << SntpClient::getLastError();
    EXPECT_EQ(responder_.requests(), 1);
}

TEST_F(SntpClientTest, SlowLookupIsAbandonedInTimeAndFinishesHarmlessly)
{
    auto finished = std::make_shared<ManualResetEvent>();
    HostResolver slow = [finished](const std::string&, in_addr& out) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        inet_pton(AF_INET, "127.0.0.1", &out);
        finished->set();
        return 0;
    };
    SntpClient client(defaultClock(), slow);
    client.timeoutMs = 100;
    NtpReply reply;
    const auto start = Steady::now();
    EXPECT_FALSE(client.queryServer("slow.example.test", reply, responder_.port()));
    EXPECT_LT(msSince(start), 600) << "the query must not wait for the abandoned lookup";
    EXPECT_EQ(SntpClient::getLastError(), EAI_AGAIN);
    EXPECT_EQ(responder_.requests(), 0);
    // The abandoned lookup finishes after the query's memory is gone (the sanitizers watch it).
    EXPECT_TRUE(finished->wait(5000));
}

}  // namespace
}  // namespace velunor
