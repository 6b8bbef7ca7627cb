// The real program against a real chronyd on 127.0.0.1 port 123 and small SNTP servers on
// 127.0.0.12 and up and on ::1, port 123, some of them lying: the time it shows and flashes is
// the honest one, or it falls back to the prompt.
#include "mainwindow/MainWindowHarness.h"
#include "gui/main/SignalPanel.h"
#include "gui/skin/SkinnedButton.h"
#include "support/ChronydTest.h"
#include "support/LoopbackServerSet.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace velunor;
using namespace velunor::test;

namespace {

struct AgreementEndToEndTest : ChronydTest {
    uint16_t chronydPort() const override { return kNtpPort; }

    // Above the aliases that the probes serve on, so that a probe run beside the tests is no
    // obstacle.
    static std::unique_ptr<LoopbackServerSet> serveOnPort123(int count)
    {
        return std::make_unique<LoopbackServerSet>(defaultClock(), count, kNtpPort, 12);
    }

    // The profile: zone row 56 (UTC+8) with daylight saving, the first server of the list chosen.
    void writeProfile(const std::string& servers)
    {
        harness.writeProfile({"bWelcomeScreen=0", "bDefualtServers=0", "strServers=" + servers,
                              "nSelNTPServerIndex=0", "nSelTimeZoneIndex=56", "bDST=1", "bTimeZoneUnset=0"});
    }

    MainWindowHarness harness;
};

}  // namespace

TEST_F(AgreementEndToEndTest, LyingChosenServerIsOutvotedAndTheFrameCarriesTheHonestTime)
{
    const auto net = serveOnPort123(3);
    ASSERT_TRUE(net->allServing()) << "port 123 of 127.0.0.12 to 127.0.0.14 is taken";
    net->server(0).setShift(LoopbackServerSet::kFiveYears);
    writeProfile("127.0.0.12;127.0.0.1;127.0.0.13;127.0.0.14");

    MainWindow& window = harness.open();
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_EQ(harness.promptsAnswered(), 0);
    EXPECT_TRUE(window.readout().showsNetworkTime());  // "Internet Time"
    EXPECT_LT(std::chrono::abs(window.session().timeKeeper().networkOffset()), std::chrono::milliseconds{50});
    EXPECT_EQ(window.readout().statusToolTip().toStdString(),
              "3 of 4 servers agree within 1 ms: 127.0.0.1, 127.0.0.13, 127.0.0.14\nFalse ticker: 127.0.0.12");
    // Resting the mouse on the status label shows it.
    const QPoint onLabel(380, 58);
    QWidget* label = window.childAt(onLabel);
    ASSERT_NE(label, nullptr);
    QHelpEvent rest(QEvent::ToolTip, label->mapFrom(&window, onLabel), window.mapToGlobal(onLabel));
    QApplication::sendEvent(label, &rest);
    EXPECT_EQ(QToolTip::text(), window.readout().statusToolTip());
    // The next update starts with a server that agreed.
    EXPECT_NE(harness.readProfile().find("nSelNTPServerIndex=3"), std::string::npos);

    auto* calibrate = window.findChild<SkinnedButton*>(QStringLiteral("calibrate"));
    ASSERT_TRUE(calibrate->isEnabled());
    QTest::mouseClick(calibrate, Qt::LeftButton);
    const auto [frame, missed] = harness.readEmittedFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_FALSE(frame->params.uncorrected);
    // UTC+8 plus the daylight-saving hour, from this machine's clock: not five years ahead.
    const LocalTime expected = toLocal(defaultClock().utcNow(), std::chrono::hours{9});
    EXPECT_LT(std::chrono::abs(localTime(frame->time) - expected), std::chrono::seconds{3});
}

TEST_F(AgreementEndToEndTest, TwoLiarsOfThreeFallBackToThePrompt)
{
    const auto net = serveOnPort123(2);
    ASSERT_TRUE(net->allServing()) << "port 123 of 127.0.0.12 and 127.0.0.13 is taken";
    net->server(0).setShift(LoopbackServerSet::kFiveYears);
    net->server(1).setShift(-LoopbackServerSet::kFiveYears);
    writeProfile("127.0.0.12;127.0.0.13;127.0.0.1");

    harness.answerPrompt(true);
    MainWindow& window = harness.open();
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_EQ(harness.promptsAnswered(), 1);
    EXPECT_FALSE(window.session().timeKeeper().isOffsetValid());
    EXPECT_FALSE(window.readout().showsNetworkTime());  // "Computer Time"
    EXPECT_EQ(window.readout().statusToolTip().toStdString(),
              "No majority of the 3 servers that answered agree: 127.0.0.12, 127.0.0.13, 127.0.0.1");
}

TEST_F(AgreementEndToEndTest, TwoAgreeingLiarsListedFirstAreOutvotedByThreeHonestServers)
{
    const auto net = serveOnPort123(4);
    ASSERT_TRUE(net->allServing()) << "port 123 of 127.0.0.12 to 127.0.0.15 is taken";
    net->server(0).setShift(LoopbackServerSet::kFiveYears);
    net->server(1).setShift(LoopbackServerSet::kFiveYears);
    writeProfile("127.0.0.12;127.0.0.13;127.0.0.1;127.0.0.14;127.0.0.15");

    MainWindow& window = harness.open();
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_EQ(harness.promptsAnswered(), 0);
    EXPECT_TRUE(window.readout().showsNetworkTime());
    EXPECT_LT(std::chrono::abs(window.session().timeKeeper().networkOffset()), std::chrono::milliseconds{50});
    EXPECT_EQ(window.readout().statusToolTip().toStdString(),
              "3 of 5 servers agree within 1 ms: 127.0.0.1, 127.0.0.14, 127.0.0.15\n"
              "False tickers: 127.0.0.12, 127.0.0.13");
}

TEST_F(AgreementEndToEndTest, ServerOnTheIPv6LoopbackGivesInternetTime)
{
    SntpResponder v6(defaultClock(), "::1", kNtpPort);
    ASSERT_TRUE(v6.isServing()) << "port 123 of ::1 is taken";
    writeProfile("::1");

    MainWindow& window = harness.open();
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_EQ(harness.promptsAnswered(), 0);
    EXPECT_TRUE(window.readout().showsNetworkTime());
    EXPECT_EQ(window.readout().statusToolTip().toStdString(), "One server, not cross-checked: ::1");
}

// Only loopback is up: the connectivity check says there is no network, yet the server on
// this PC is asked.
TEST_F(AgreementEndToEndTest, ChronydOnThisPcGivesInternetTimeWithNoNetwork)
{
    writeProfile("127.0.0.1");
    MainWindow& window = harness.open({.isConnected = [] { return false; }});
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_EQ(harness.promptsAnswered(), 0);
    EXPECT_TRUE(window.readout().showsNetworkTime());
    EXPECT_EQ(window.readout().statusToolTip().toStdString(), "One server, not cross-checked: 127.0.0.1");
}
