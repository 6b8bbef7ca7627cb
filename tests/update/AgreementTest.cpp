// Several small SNTP servers on loopback aliases, some of them lying, silent, slow or sending a
// kiss-o'-death, measured by the real client through the whole update: which offset comes out,
// or that none does.
#include "core/nettime/NetworkUpdate.h"
#include "core/nettime/NtpPacket.h"
#include "support/FakePlatform.h"
#include "support/LoopbackServerSet.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace velunor;
using namespace velunor::test;

namespace {

using Behaviour = std::function<void(SntpResponder&)>;

const Behaviour honest = [](SntpResponder&) {};
const Behaviour ahead = [](SntpResponder& s) { s.setShift(LoopbackServerSet::kFiveYears); };
const Behaviour behind = [](SntpResponder& s) { s.setShift(-LoopbackServerSet::kFiveYears); };
const Behaviour silent = [](SntpResponder& s) { s.setSilent(true); };
const Behaviour slow = [](SntpResponder& s) { s.setDelayMs(120); };
const Behaviour transmitIn2040 = [](SntpResponder& s) {
    s.setMutation([](std::vector<uint8_t>& reply) {
        writeWireStamp(&reply[kNtpTransmitOffset], stampToWire(stampFromTime(FixedClock::utc(2040, 6, 1))));
    });
};
Behaviour shiftedMs(int ms)
{
    return [ms](SntpResponder& s) { s.setShift(std::chrono::milliseconds{ms}); };
}
Behaviour kiss(const char* code)
{
    return [code](SntpResponder& s) { s.setKissOfDeath(code, 6); };
}

struct AgreementCase {
    const char* name;
    std::vector<Behaviour> servers;  // the first is the chosen one
    std::optional<double> offset;    // seconds; none: the update fails
    std::vector<int> falseTickers;
};

// One update over the servers of a set, chosen one first, by the real client.
struct LoopbackUpdate {
    explicit LoopbackUpdate(const LoopbackServerSet& net)
        : update(progress, servers, settings, backoff, net.query(client), resolveHost)
    {
        settings.userServers = net.serverList();
        settings.defaultServers = false;
        settings.serverIndex = 0;
        servers.build(settings);
        servers.selectServerByIndex(settings);
        client.timeoutMs = 300;
    }

    FixedZone zone{0, "UTC"};
    NtpServerList servers{zone};
    AppSettings settings;
    SntpClient client;
    RecordingProgress progress;
    ServerBackoff backoff;
    NetworkUpdate update;
};

class AgreementTest : public testing::TestWithParam<AgreementCase> {};

TEST_P(AgreementTest, OnlyAgreeingServersSetTheTime)
{
    const AgreementCase& c = GetParam();
    LoopbackServerSet net(defaultClock(), static_cast<int>(c.servers.size()));
    ASSERT_TRUE(net.allServing());
    for (int i = 0; i < net.count(); ++i)
        c.servers[i](net.server(i));

    LoopbackUpdate run(net);
    const NetworkUpdate& update = run.update;
    const std::optional<int64_t> offset = run.update.run();
    ASSERT_EQ(offset.has_value(), c.offset.has_value()) << sourceReportText(update.sources(), Language::English);
    if (offset) {
        // Every honest server serves this machine's clock: only the lie could move the result.
        EXPECT_NEAR(std::chrono::duration<double>(HundredNanoseconds{*offset}).count(), *c.offset, 0.005);
        EXPECT_EQ(run.progress.positions.back(), run.progress.range);
    }
    std::vector<std::string> falseTickers;
    for (int i : c.falseTickers)
        falseTickers.push_back(net.address(i));
    EXPECT_EQ(update.sources().falseTickers, falseTickers);
}

INSTANTIATE_TEST_SUITE_P(
    WhoLiesWhoIsSilent, AgreementTest,
    testing::Values(
        AgreementCase{"AllHonest", {honest, honest, honest, honest}, 0.0, {}},
        AgreementCase{"ChosenFiveYearsAhead", {ahead, honest, honest, honest}, 0.0, {0}},
        AgreementCase{"ChosenFiveYearsBehind", {behind, honest, honest, honest}, 0.0, {0}},
        // Its transmit time lies years after its receive time: a negative round trip, refused.
        AgreementCase{"ChosenSendsTransmitIn2040", {transmitIn2040, honest, honest, honest}, 0.0, {}},
        AgreementCase{"ChosenHalfASecondAhead", {shiftedMs(500), honest, honest}, 0.0, {0}},
        AgreementCase{"LiarSecond", {honest, ahead, honest}, 0.0, {1}},
        AgreementCase{"ChosenSilent", {silent, honest, honest, honest}, 0.0, {}},
        AgreementCase{"SlowServerStillAgrees", {slow, honest, honest}, 0.0, {}},
        AgreementCase{"ChosenDenies", {kiss("DENY"), honest, honest, honest}, 0.0, {}},
        AgreementCase{"ChosenAsksToSlowDown", {kiss("RATE"), honest, honest, honest}, 0.0, {}},
        AgreementCase{"NoMajorityAmongThreeAsksMore", {ahead, behind, honest, honest, honest}, 0.0, {0, 1}},
        AgreementCase{"LanServerAloneIsTrusted", {shiftedMs(250)}, 0.25, {}},
        AgreementCase{"TwoLiarsOfThree", {ahead, behind, honest}, std::nullopt, {}},
        AgreementCase{"LiarAndSilentOfThree", {ahead, silent, honest}, std::nullopt, {}},
        AgreementCase{"OnlyOneOfThreeAnswers", {honest, silent, silent}, std::nullopt, {}}),
    [](const testing::TestParamInfo<AgreementCase>& info) { return info.param.name; });

// RFC 4330 section 8: after a kiss-o'-death the server hears nothing more from this update, nor
// from the next one (RATE: not within its poll interval, of 16 s at the least).
TEST(AgreementKissTest, KissedServerIsAskedOnce)
{
    for (const char* code : {"DENY", "RSTR", "RATE"}) {
        LoopbackServerSet net(defaultClock(), 3);
        ASSERT_TRUE(net.allServing());
        kiss(code)(net.server(0));
        LoopbackUpdate run(net);
        EXPECT_TRUE(run.update.run()) << code;
        NetworkUpdate next(run.progress, run.servers, run.settings, run.backoff, net.query(run.client), resolveHost);
        EXPECT_TRUE(next.run()) << code;
        EXPECT_EQ(net.server(0).requests(), 1) << code;
    }
}

}  // namespace
