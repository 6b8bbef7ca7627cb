// A whole update of the program's time with a server marked for Network Time Security, a real
// chronyd serving NTS on loopback (its authority trusted here, as the system store would be),
// listed before two servers that lie by the same five years: the authenticated server's time
// wins and the tooltip says it was authenticated. A relay that tampers with its replies makes the
// update fail to the prompt; the liars' agreement never stands in for it.
#include "core/session/TimeSession.h"
#include "support/ChronydServer.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/LoopbackServerSet.h"
#include "support/SntpResponder.h"
#include "support/TestAuthority.h"
#include "support/UdpRelay.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace velunor {
namespace {

using test::ChronydServer;
using test::TestAuthority;
using test::UdpRelay;

constexpr const char* kRelayAddress = "127.0.0.2";

struct UpdateCase {
    const char* what;
    bool tamperingRelay;  // NTP goes through a relay that flips a byte of every reply
};

class AuthenticatedUpdateTest : public testing::TestWithParam<UpdateCase> {};

TEST_P(AuthenticatedUpdateTest, TheAuthenticatedServerDecidesOrNobodyDoes)
{
    if (!ChronydServer::isInstalled())
        GTEST_SKIP() << ChronydServer::kNotInstalled;
    if (!TestAuthority::isInstalled())
        GTEST_SKIP() << TestAuthority::kNotInstalled;
    const UpdateCase& c = GetParam();
    TestAuthority authority;
    ASSERT_TRUE(authority.isReady()) << authority.problem();
    const uint16_t kePort = ChronydServer::freeTcpPort();
    const auto certificate = authority.issue("server", {"localhost"}, {"127.0.0.1"});
    ChronydServer chronyd(ChronydServer::freeUdpPort(), 10'000,
                          test::NtsService{certificate.certificateFile, certificate.keyFile, kePort,
                                           c.tamperingRelay ? kRelayAddress : ""});
    ASSERT_TRUE(chronyd.isServing()) << chronyd.problem();
    std::unique_ptr<UdpRelay> relay;
    if (c.tamperingRelay) {
        relay = std::make_unique<UdpRelay>(kRelayAddress, chronyd.port(), "127.0.0.1", chronyd.port(),
                                           [](int, const UdpRelay::Datagram&, const UdpRelay::Datagram& reply) {
                                               UdpRelay::Datagram changed = reply;
                                               if (changed.size() > 40)
                                                   changed[40] ^= 0x01;  // the transmit time
                                               return changed;
                                           });
        ASSERT_TRUE(relay->isServing());
    }
    test::LoopbackServerSet liars(defaultClock(), 2, ChronydServer::freeUdpPort(), 12);
    ASSERT_TRUE(liars.allServing());
    for (int i = 0; i < 2; ++i)
        liars.server(i).setShift(test::LoopbackServerSet::kFiveYears);

    QTemporaryDir folder;
    const std::string profile = folder.filePath("Setting.ini").toStdString();
    std::ofstream(profile) << "[Velunor]\nbWelcomeScreen=0\nnSelTimeZoneIndex=56\nbDefualtServers=0\n"
                           << "strServers=nts 127.0.0.1;" << liars.serverList() << "\nnSelNTPServerIndex=0\n";
    SettingsStore store(profile);
    store.load();
    test::FakeClockSetNotice clockSet;
    TimeServices services;
    services.clockSet = &clockSet;
    services.ntpPort = liars.server(0).port();
    services.ntsTrust = TlsTrust{authority.authorityFile()};
    services.ntsKePort = kePort;
    TimeSession session(store, services);
    bool prompted = false;
    QObject::connect(&session, &TimeSession::promptNeeded, [&] {
        prompted = true;
        session.answerPrompt(false);
    });
    session.applySettings();
    session.start();
    ASSERT_TRUE(test::processEventsUntil([&] { return !session.isUpdating(); }, 60'000)) << c.what;

    const DisplayedTime& shown = session.shown();
    ASSERT_TRUE(shown.sources) << c.what;
    const std::string tooltip = sourceReportText(*shown.sources, Language::English);
    EXPECT_EQ(prompted, c.tamperingRelay) << c.what << ": " << tooltip;
    EXPECT_EQ(session.timeKeeper().isOffsetValid(), !c.tamperingRelay) << c.what << ": " << tooltip;
    if (c.tamperingRelay) {
        EXPECT_NE(tooltip.find("NTS failed: 127.0.0.1 (reply not authentic)"), std::string::npos) << tooltip;
    } else {
        EXPECT_LT(std::abs(session.timeKeeper().networkOffset()), 50 * kTicksPerMillisecond) << tooltip;
        EXPECT_EQ(shown.sources->authenticated, std::vector<std::string>{"127.0.0.1"}) << tooltip;
        EXPECT_EQ(shown.sources->falseTickers.size(), 2u) << tooltip;
        EXPECT_NE(tooltip.find("Authenticated (NTS): 127.0.0.1"), std::string::npos) << tooltip;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AuthenticatedUpdateTest,
                         testing::Values(UpdateCase{"straight to chronyd", false},
                                         UpdateCase{"through a tampering relay", true}),
                         [](const testing::TestParamInfo<UpdateCase>& info) {
                             return info.param.tamperingRelay ? "TamperingRelay" : "Straight";
                         });

}  // namespace
}  // namespace velunor
