/*
 * Runs the SNTP client over real loopback sockets against a responder whose answers can be
 * shifted, delayed, spoiled, forged or withheld. Successful queries are judged by the offset,
 * delay and stamps in the reply, failed ones by the false result and the calling thread's last
 * error code. EBADMSG means that something came and was refused, ETIMEDOUT that nothing usable
 * came, and ECONNREFUSED that nobody listens on the port. Tests that need a chosen date start
 * their own client and responder on a shared running clock.
 */
#include "core/nettime/SntpClient.h"

#include "core/nettime/NtpPacket.h"
#include "support/ChronydServer.h"
#include "support/FakePlatform.h"
#include "support/SntpResponder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace velunor {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// Measured on the steady clock, so setting the system time cannot distort it, and truncated to
// whole milliseconds.
int64_t msSince(Steady::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count();
}

class SntpClientTest : public testing::Test {
protected:
    // Shorter than the default of five seconds, so a query that goes wrong does not hold up the
    // run.
    SntpClientTest() { client_.timeoutMs = 1000; }

    bool Query(NtpReply& reply) { return client_.queryServer(kLoopback, reply, responder_.port()); }

    const NetAddress kLoopback = NetAddress::parse("127.0.0.1").value();

    test::SntpResponder responder_{defaultClock()};
    SntpClient client_;
};

TEST_F(SntpClientTest, TimeoutStartsAtFiveSeconds)
{
    EXPECT_EQ(SntpClient().timeoutMs, 5000u);
}

// The shift is added to the server's clock; the delay is how long it holds the request before
// answering.
struct ShiftCase {
    const char* name;
    HundredNanoseconds shift;
    int delayMs;
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class SntpClientShiftTest : public SntpClientTest, public testing::WithParamInterface<ShiftCase> {};

TEST_P(SntpClientShiftTest, MeasuresTheServersShift)
{
    responder_.setShift(GetParam().shift);
    responder_.setDelayMs(GetParam().delayMs);
    NtpReply reply;
    ASSERT_TRUE(Query(reply)) << SntpClient::getLastError();
    const double expected = std::chrono::duration<double>(GetParam().shift).count();
    // The server reads the same clock; what is left is how late this test server's thread wakes
    // on a busy machine (its receive time is read after the wake-up).
    EXPECT_NEAR(reply.offset, expected, 0.01);
    EXPECT_LE(reply.originate, reply.destination);
    // The server's own stamps must cover the delay, less 1 ms of tolerance: 0.299 s for the 300 ms
    // row. For rows without delay the bound is just below zero.
    EXPECT_GE(stampDiff(reply.transmit, reply.receive), GetParam().delayMs / 1000.0 - 1e-3);
    // One request is enough for a successful query; a resend would show up here as a second one.
    EXPECT_EQ(responder_.requests(), 1);
}

// The ten-year row checks that large offsets are neither clipped nor lost to rounding. The last
// row, 1.2345678 s with a 300 ms hold, shows that time spent in the server does not leak into the
// offset.
INSTANTIATE_TEST_SUITE_P(
    Shifts, SntpClientShiftTest,
    testing::Values(ShiftCase{"Same", 0s, 0}, ShiftCase{"AheadHalfASecond", 500ms, 0},
                    ShiftCase{"BehindTwoMinutes", -2min, 0},
                    ShiftCase{"AheadTenYears", std::chrono::days{3652} + 12h, 0},
                    ShiftCase{"SlowServerAhead", HundredNanoseconds{12'345'678}, 300}),
    [](const testing::TestParamInfo<ShiftCase>& info) { return info.param.name; });

TEST_F(SntpClientTest, ExampleExchangeGivesTheOffsetOfBothLegs)
{
    // T1 = 10.000 s; the server stamps T2 = T3 = 10.600 s: offset = (0.6 + 0.6 - (T4 - T1)) / 2,
    // 0.6 s less half the round trip, which is all network.
    test::RunningClock clock(test::FixedClock::utc(2024, 5, 6, 7, 8, 10));
    test::SntpResponder responder(clock);
    // Rewrites the finished reply from the T1 it echoes, so the server's stamps do not depend on
    // when its thread woke.
    responder.setMutation([](std::vector<uint8_t>& reply) {
        const NtpStamp t1 = stampFromWire(readWireStamp(&reply[kNtpOriginateOffset]));
        // Multiplying before dividing keeps the fraction: 600 x 2^24 / 1000 is 10,066,329 units,
        // within one unit of 0.6 s, whereas 600 / 1000 in integers would be 0.
        writeWireStamp(&reply[kNtpReceiveOffset], stampToWire(t1 + (NtpStamp{600} << 24) / 1000));
        writeWireStamp(&reply[kNtpTransmitOffset], stampToWire(t1 + (NtpStamp{600} << 24) / 1000));
    });
    SntpClient client(clock);
    NtpReply reply;
    ASSERT_TRUE(client.queryServer(NetAddress::parse("127.0.0.1").value(), reply, responder.port()))
        << SntpClient::getLastError();
    EXPECT_NEAR(stampDiff(reply.receive, reply.originate), 0.6, 1e-6);
    EXPECT_NEAR(stampDiff(reply.transmit, reply.originate), 0.6, 1e-6);
    EXPECT_LE(reply.originate, reply.destination);
    EXPECT_DOUBLE_EQ(reply.offset, (stampDiff(reply.receive, reply.originate) +
                                     stampDiff(reply.transmit, reply.destination)) * 0.5);
    // Receive and transmit are equal here, so no time in the server is subtracted and the delay is
    // the whole of T4 - T1.
    EXPECT_DOUBLE_EQ(reply.delay, stampDiff(reply.destination, reply.originate));
    // The second leg is 0.6 - delay, so the mean of both legs is 0.6 - delay / 2. A round trip of
    // 2 ms would give 0.599 s.
    EXPECT_NEAR(reply.offset, 0.6 - reply.delay / 2, 1e-6);
}

struct EraCase {
    const char* name;
    HundredNanoseconds clientAfterWrap;  // after 2036-02-07 06:28:16 UTC
    HundredNanoseconds serverShift;
};

class SntpClientEraTest : public testing::TestWithParam<EraCase> {};

TEST_P(SntpClientEraTest, OffsetStaysRightAcrossThe2036Wrap)
{
    // Client and responder share this clock, so the configured shift is the whole true offset.
    test::RunningClock clock(test::FixedClock::utc(2036, 2, 7, 6, 28, 16) + GetParam().clientAfterWrap);
    test::SntpResponder responder(clock);
    responder.setShift(GetParam().serverShift);
    SntpClient client(clock);
    NtpReply reply;
    ASSERT_TRUE(client.queryServer(NetAddress::parse("127.0.0.1").value(), reply, responder.port()));
    // A wrong era would be off by 2^32 s.
    EXPECT_NEAR(reply.offset, std::chrono::duration<double>(GetParam().serverShift).count(), 0.05);
}

// In ServerAcross the client starts 200 ms before the wrap and the server is 200 ms past it, so
// the two ends of one exchange carry different eras. ServerBehindAcross has it the other way
// round, with the server 2.9 s before the wrap.
INSTANTIATE_TEST_SUITE_P(Eras, SntpClientEraTest,
                         testing::Values(EraCase{"BothJustAfter", 3s, 250ms},
                                         EraCase{"ServerAcross", -200ms, 400ms},
                                         EraCase{"ServerBehindAcross", 100ms, -3s}),
                         [](const testing::TestParamInfo<EraCase>& info) { return info.param.name; });

struct BadReplyCase {
    const char* name;
    void (*corrupt)(std::vector<uint8_t>&);
};

class SntpClientBadReplyTest : public SntpClientTest, public testing::WithParamInterface<BadReplyCase> {};

// A datagram that fails a check is dropped and the answer waited for: alone it leaves the query
// to its time-out, refused; before the real answer it spoils nothing.
TEST_P(SntpClientBadReplyTest, RefusedDatagramIsDroppedAndTheRealAnswerWaitedFor)
{
    // The first query has to run out its time, so a short limit keeps the table quick.
    client_.timeoutMs = 200;
    responder_.setMutation(GetParam().corrupt);
    NtpReply reply;
    EXPECT_FALSE(Query(reply));
    // The refusal is remembered while the client goes on waiting; a plain time-out would have
    // given ETIMEDOUT.
    EXPECT_EQ(SntpClient::getLastError(), EBADMSG);

    // An empty function takes the mutation away, so the real answer is good again and the spoiled
    // copy comes only as the extra datagram ahead of it.
    responder_.setMutation({});
    responder_.setDatagramFirst(GetParam().corrupt);
    ASSERT_TRUE(Query(reply)) << SntpClient::getLastError();
    EXPECT_NEAR(reply.offset, 0.0, 0.01);
}

// Version7 sets the first byte to binary 00 111 100, leaving the server mode valid so that the
// version alone is at fault. OriginateMismatch flips a bit worth 64 stamp units, about 4
// microseconds, so an echo that is merely close must not pass.
INSTANTIATE_TEST_SUITE_P(
    Rfc4330Section5, SntpClientBadReplyTest,
    testing::Values(
        BadReplyCase{"Truncated", [](std::vector<uint8_t>& r) { r.resize(40); }},
        BadReplyCase{"ClientMode", [](std::vector<uint8_t>& r) { r[0] = 0x1B; }},
        BadReplyCase{"Version7", [](std::vector<uint8_t>& r) { r[0] = 0x3C; }},
        // Answers another request: a late answer to an earlier query, or a forgery.
        BadReplyCase{"OriginateMismatch", [](std::vector<uint8_t>& r) { r[kNtpOriginateOffset + 6] ^= 0x40; }},
        BadReplyCase{"LeapAlarm", [](std::vector<uint8_t>& r) { r[0] |= 0xC0; }},
        BadReplyCase{"Stratum16", [](std::vector<uint8_t>& r) { r[1] = 16; }},
        BadReplyCase{"ReceiveZero",
                     [](std::vector<uint8_t>& r) { std::fill_n(&r[kNtpReceiveOffset], 8, uint8_t{0}); }},
        BadReplyCase{"TransmitZero",
                     [](std::vector<uint8_t>& r) { std::fill_n(&r[kNtpTransmitOffset], 8, uint8_t{0}); }}),
    [](const testing::TestParamInfo<BadReplyCase>& info) { return info.param.name; });

// The server claims to have held the request ten seconds, longer than the whole exchange took.
TEST_F(SntpClientTest, NegativeRoundTripIsRefused)
{
    responder_.setMutation([](std::vector<uint8_t>& r) {
        const NtpStamp t2 = stampFromWire(readWireStamp(&r[kNtpReceiveOffset]));
        writeWireStamp(&r[kNtpTransmitOffset], stampToWire(t2 + (NtpStamp{10} << 32)));
    });
    NtpReply reply;
    EXPECT_FALSE(Query(reply));
    EXPECT_EQ(SntpClient::getLastError(), EBADMSG);
}

TEST_F(SntpClientTest, ServerOnTheIPv6LoopbackAnswers)
{
    test::SntpResponder responder(defaultClock(), "::1");
    // Stops here if nothing could be served on ::1, so a machine without IPv6 fails with a clear
    // cause and not with a time-out.
    ASSERT_TRUE(responder.isServing());
    responder.setShift(250ms);
    NtpReply reply;
    // The same client object that serves the IPv4 tests is used, so the socket's family has to
    // follow the address it is given.
    ASSERT_TRUE(client_.queryServer(NetAddress::parse("[::1]").value(), reply, responder.port()))
        << SntpClient::getLastError();
    EXPECT_NEAR(reply.offset, 0.25, 0.01);
    EXPECT_EQ(responder.requests(), 1);
}

TEST_F(SntpClientTest, ReplyGivesTheRoundTripOnTheNetworkAndTheServersRootDistance)
{
    responder_.setDelayMs(40);  // time spent in the server is not network delay
    responder_.setRootDistance(0.25, 0.0625);
    NtpReply reply;
    ASSERT_TRUE(Query(reply));
    EXPECT_GE(reply.delay, 0.0);
    // The delay is (T4 - T1) - (T3 - T2). The 40 ms hold is in both differences and cancels, while
    // the next check shows that the whole exchange did take longer than 40 ms.
    EXPECT_LT(reply.delay, 0.02);
    EXPECT_GT(stampDiff(reply.destination, reply.originate), 0.04);
    // Both root values are binary fractions that the header's 16.16 fixed-point form holds
    // exactly, so equality is the right test.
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
        // A new reply for each code, so a kiss or poll left from the previous round cannot satisfy
        // the checks.
        NtpReply reply;
        EXPECT_FALSE(Query(reply)) << code;
        EXPECT_EQ(SntpClient::getLastError(), EBADMSG);
        // The reply is filled in although the query fails: callers need the kiss and the poll to
        // decide whether and when to ask again.
        EXPECT_EQ(reply.kiss, kiss) << code;
        EXPECT_EQ(reply.poll, 7) << code;
    }
}

TEST_F(SntpClientTest, ReplyFromAnotherPortDoesNotCount)
{
    responder_.setForgeFromOtherPort(true);
    // Holds the genuine answer back so that the forged one has time to arrive first and be passed
    // over.
    responder_.setDelayMs(50);
    NtpReply reply;
    ASSERT_TRUE(Query(reply)) << SntpClient::getLastError();
    EXPECT_NEAR(reply.offset, 0.0, 0.01);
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
    // One millisecond under the limit, because msSince truncates and the wait itself may be
    // rounded.
    EXPECT_GE(elapsed, 299);
    EXPECT_LT(elapsed, 300 + 1500) << "the wait for the reply is bounded by nTimeoutMs";
    // The client waits out its limit on a single request and does not send again.
    EXPECT_EQ(responder_.requests(), 1);
}

TEST_F(SntpClientTest, ReplyLaterThanTheTimeoutFails)
{
    responder_.setDelayMs(400);
    client_.timeoutMs = 150;
    NtpReply reply;
    EXPECT_FALSE(Query(reply));
    // Nothing was received and refused within the 150 ms, hence the time-out code and not EBADMSG.
    EXPECT_EQ(SntpClient::getLastError(), ETIMEDOUT);
}

TEST_F(SntpClientTest, ClosedPortIsRefusedAtOnceWithItsOwnCode)
{
    const uint16_t closed = test::ChronydServer::freeUdpPort();
    // Port 0 would mean that no free port was found, and a query to it would prove nothing.
    ASSERT_NE(closed, 0);
    client_.timeoutMs = 3000;
    NtpReply reply;
    const auto start = Steady::now();
    EXPECT_FALSE(client_.queryServer(kLoopback, reply, closed));
    // A closed UDP port answers with an ICMP message, which Linux normally reports as this error
    // only on a connected socket. An unconnected one would just wait for its time-out.
    EXPECT_EQ(SntpClient::getLastError(), ECONNREFUSED);
    EXPECT_LT(msSince(start), 3000) << "a refused port must not cost the time-out";
}

TEST_F(SntpClientTest, FailureCodeIsKeptPerThread)
{
    responder_.setSilent(true);
    client_.timeoutMs = 100;
    NtpReply reply;
    EXPECT_FALSE(Query(reply));
    // Starts at a value the client is not expected to give, so the 0 below must really have come
    // from the other thread. The join makes the read free of a race.
    int otherThreadsCode = -1;
    std::thread([&] { otherThreadsCode = SntpClient::getLastError(); }).join();
    EXPECT_EQ(otherThreadsCode, 0);
    // Read again last, to show that the other thread's look at its own code left this thread's
    // untouched.
    EXPECT_EQ(SntpClient::getLastError(), ETIMEDOUT);
}

}  // namespace
}  // namespace velunor
