// The real window with a server marked for Network Time Security: a chronyd serving NTS on
// 127.0.0.1 (its test authority trusted here, as the system's store would be) listed before two
// servers on 127.0.0.12 and 127.0.0.13, port 123, that lie by the same five years. The window
// shows "Internet Time" with chronyd's time and says the time was authenticated; through a relay
// that tampers with chronyd's replies the update falls back to the prompt instead.
#include "mainwindow/MainWindowHarness.h"
#include "support/ChronydServer.h"
#include "support/LoopbackServerSet.h"
#include "support/TestAuthority.h"
#include "support/UdpRelay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace velunor;
using namespace velunor::test;

namespace {

constexpr const char* kRelayAddress = "127.0.0.2";

struct Case {
    const char* name;
    bool tamperingRelay;
};

class AuthenticatedEndToEndTest : public testing::TestWithParam<Case> {};

TEST_P(AuthenticatedEndToEndTest, TheWindowShowsTheAuthenticatedTimeOrAsks)
{
    if (!ChronydServer::isInstalled())
        GTEST_SKIP() << ChronydServer::kNotInstalled;
    if (!TestAuthority::isInstalled())
        GTEST_SKIP() << TestAuthority::kNotInstalled;
    const Case& c = GetParam();
    TestAuthority authority;
    ASSERT_TRUE(authority.isReady()) << authority.problem();
    const auto certificate = authority.issue("server", {"localhost"}, {"127.0.0.1"});
    // Both chronyd and the window's services get this port, so the window looks for the key
    // exchange where chronyd offers it.
    const uint16_t kePort = ChronydServer::freeTcpPort();
    ChronydServer chronyd(ChronydServer::freeUdpPort(), 10'000,
                          NtsService{certificate.certificateFile, certificate.keyFile, kePort,
                                     c.tamperingRelay ? kRelayAddress : ""});
    ASSERT_TRUE(chronyd.isServing()) << chronyd.problem();
    std::unique_ptr<UdpRelay> relay;
    if (c.tamperingRelay) {
        relay = std::make_unique<UdpRelay>(kRelayAddress, chronyd.port(), "127.0.0.1", chronyd.port(),
                                           [](int, const UdpRelay::Datagram&, const UdpRelay::Datagram& reply) {
                                               // The reply comes in as const, so the change is made
                                               // on a copy. An NTP header holds its transmit
                                               // timestamp in bytes 40 to 47, seconds first:
                                               // flipping the lowest bit of byte 40 moves the time
                                               // by 2^24 seconds, about 194 days. The size test
                                               // keeps the index inside shorter datagrams.
                                               UdpRelay::Datagram changed = reply;
                                               if (changed.size() > 40)
                                                   changed[40] ^= 0x01;  // the transmit time
                                               return changed;
                                           });
        ASSERT_TRUE(relay->isServing());
    }
    LoopbackServerSet liars(defaultClock(), 2, kNtpPort, 12);
    ASSERT_TRUE(liars.allServing()) << "port 123 of 127.0.0.12 or 127.0.0.13 is taken";
    // Both servers get the same shift, so they agree with each other and outnumber chronyd two to
    // one. A plain majority would settle on the time that is five years off.
    for (int i = 0; i < 2; ++i)
        liars.server(i).setShift(LoopbackServerSet::kFiveYears);

    MainWindowHarness harness;
    harness.writeProfile({"bWelcomeScreen=0", "bDefualtServers=0", "strServers=nts 127.0.0.1;" + liars.serverList(),
                          "nSelNTPServerIndex=0", "nSelTimeZoneIndex=56", "bTimeZoneUnset=0"});
    // Armed before open(), which starts the first update. In the straight case nothing is armed,
    // so a prompt that opens there is cancelled and fails the test by itself.
    if (c.tamperingRelay)
        harness.answerPrompt(false);
    TimeServices services;
    services.ntsTrust = TlsTrust{authority.authorityFile()};
    services.ntsKePort = kePort;
    MainWindow& window = harness.open(services);
    ASSERT_TRUE(harness.waitForUpdate());
    const std::string tooltip = window.readout().statusToolTip().toStdString();
    EXPECT_EQ(harness.promptsAnswered(), c.tamperingRelay ? 1 : 0) << tooltip;
    // With the relay, the two liars are the only servers left that agree, and their time must
    // still not be shown.
    EXPECT_EQ(window.readout().showsNetworkTime(), !c.tamperingRelay) << tooltip;
    if (c.tamperingRelay) {
        EXPECT_NE(tooltip.find("NTS failed: 127.0.0.1 (reply not authentic)"), std::string::npos) << tooltip;
    } else {
        // chronyd serves this machine's clock, so the true offset is close to zero, while the
        // liars' offset would be five years.
        EXPECT_LT(std::chrono::abs(window.session().timeKeeper().networkOffset()), std::chrono::milliseconds{50}) << tooltip;
        EXPECT_NE(tooltip.find("Authenticated (NTS): 127.0.0.1"), std::string::npos) << tooltip;
        EXPECT_NE(tooltip.find("False tickers: 127.0.0.12, 127.0.0.13"), std::string::npos) << tooltip;
    }
    harness.close();
}

INSTANTIATE_TEST_SUITE_P(Cases, AuthenticatedEndToEndTest,
                         testing::Values(Case{"Straight", false}, Case{"TamperingRelay", true}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
