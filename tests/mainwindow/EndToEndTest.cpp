// The whole flow against a real chronyd on 127.0.0.1 port 123: update, "Internet Time",
// calibrate, and the frame read back from the signal area's pixels.
#include "mainwindow/MainWindowHarness.h"
#include "gui/main/SignalPanel.h"
#include "gui/skin/SkinnedButton.h"
#include "support/ChronydTest.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace velunor;
using namespace velunor::test;

namespace {

struct EndToEndTest : ChronydTest {
    uint16_t chronydPort() const override { return kNtpPort; }
    MainWindowHarness harness;
};

}  // namespace

TEST_F(EndToEndTest, UpdateGivesInternetTimeAndCalibrateSendsTheCorrectedFrame)
{
    // Zone row 56 (UTC+8) with daylight saving; the update asks 127.0.0.1 only.
    harness.writeProfile({"bWelcomeScreen=0", "bDefualtServers=0", "strServers=127.0.0.1",
                          "nSelNTPServerIndex=0", "nSelTimeZoneIndex=56", "bDST=1", "bTimeZoneUnset=0"});
    MainWindow& window = harness.open();
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_EQ(harness.promptsAnswered(), 0);
    EXPECT_TRUE(window.session().timeKeeper().isOffsetValid());
    EXPECT_TRUE(window.readout().showsNetworkTime());  // the label reads "Internet Time"
    // chronyd serves this machine's own clock: the measured offset is a few ms at most.
    EXPECT_LT(std::chrono::abs(window.session().timeKeeper().networkOffset()), std::chrono::milliseconds{50});
    auto* calibrate = window.findChild<SkinnedButton*>(QStringLiteral("calibrate"));
    ASSERT_TRUE(calibrate->isEnabled());

    QTest::mouseClick(calibrate, Qt::LeftButton);
    const auto [frame, missed] = harness.readEmittedFrame();
    EXPECT_LE(missed, 6) << "too few steps were seen on the screen";
    ASSERT_TRUE(frame.has_value());
    EXPECT_FALSE(frame->params.uncorrected);
    EXPECT_TRUE(frame->params.dst);
    EXPECT_EQ(frame->params.zoneIndex, 56);

    // The frame announces the whole second at its end: UTC+8 plus the daylight-saving hour.
    const LocalTime expected = toLocal(defaultClock().utcNow(), std::chrono::hours{9});
    const LocalTime announced = localTime(frame->time);
    EXPECT_LT(std::chrono::abs(announced - expected), std::chrono::seconds{3});
}
