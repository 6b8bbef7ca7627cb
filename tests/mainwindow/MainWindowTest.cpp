// The main window on the offscreen platform: start-up, language, keys, help docking and the
// failure paths of an update (no server anywhere: nothing leaves this machine).
#include "mainwindow/MainWindowHarness.h"
#include "signal/CSignalArea.h"
#include "support/ChronydServer.h"
#include "ui/controls/CHelpDlg.h"

#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <ctime>

using namespace velunor;
using namespace velunor::test;

namespace {

// No connection: the update fails at once and asks the prompt.
MainWindowServices Offline()
{
    MainWindowServices services;
    services.isConnected = [] { return false; };
    return services;
}

CMyBitmapButton* Button(CVelunorDlg& window, const char* name)
{
    return window.findChild<CMyBitmapButton*>(QLatin1String(name));
}

// The emitter's entries of the shown positions, where the pixels were not read.
std::vector<int> CompleteFromEmitter(std::vector<int> positions, const SignalEmitter& emitter, int length)
{
    positions.resize(length - 1, MainWindowHarness::kMissedStep);
    for (int p = 0; p < length - 1; ++p)
        if (positions[p] == MainWindowHarness::kMissedStep)
            positions[p] = emitter.Entry(p + 1);
    return positions;
}

struct MainWindowTest : testing::Test {
    MainWindowHarness harness;
    void SetUp() override { harness.WriteProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", "bDST=0"}); }

    // The clock running on the PC's own time: an update that failed, answered with OK.
    CVelunorDlg& OpenOnPcTime()
    {
        harness.AnswerPrompt(true);
        CVelunorDlg& window = harness.Open(Offline());
        EXPECT_TRUE(harness.WaitForUpdate());
        EXPECT_TRUE(window.TimeKeeper().IsRunning());
        return window;
    }
};

}  // namespace

TEST_F(MainWindowTest, StartsWithDashesComputerTimeAndCalibrateDisabled)
{
    harness.AnswerPrompt(false);
    CVelunorDlg& window = harness.Open(Offline());
    EXPECT_EQ(window.TimeText(), "--:--:--");
    EXPECT_EQ(window.DateText(), "----------");
    EXPECT_EQ(window.BackgroundId(), 129);
    EXPECT_FALSE(window.AnnouncedValidity());
    EXPECT_FALSE(Button(window, "calibrate")->isEnabled());
    EXPECT_EQ(window.windowTitle(), "ORVEL");

    // Cancel leaves the clock stopped, the dashes shown and Calibrate disabled.
    ASSERT_TRUE(harness.WaitForUpdate());
    EXPECT_EQ(harness.PromptsAnswered(), 1);
    EXPECT_FALSE(window.TimeKeeper().IsRunning());
    EXPECT_EQ(window.TimeText(), "--:--:--");
    EXPECT_FALSE(Button(window, "calibrate")->isEnabled());
    EXPECT_TRUE(Button(window, "update")->isEnabled());
    // Every update ends by saving the profile.
    EXPECT_NE(harness.ReadProfile().find("nSelNTPServerIndex="), std::string::npos);
}

TEST_F(MainWindowTest, PromptOkRunsTheClockOnPcTimeAndCalibrateSendsAnUncorrectedFrame)
{
    CVelunorDlg& window = OpenOnPcTime();
    EXPECT_FALSE(window.TimeKeeper().IsOffsetValid());
    EXPECT_TRUE(Button(window, "calibrate")->isEnabled());
    MainWindowHarness::Pump(1200);
    EXPECT_NE(window.TimeText(), "--:--:--");
    EXPECT_EQ(window.DateText().size(), 10u);

    QSignalSpy started(&window, &CVelunorDlg::emissionStarted);
    QTest::mouseClick(Button(window, "calibrate"), Qt::LeftButton);
    ASSERT_EQ(started.count(), 1);
    EXPECT_FALSE(Button(window, "calibrate")->isEnabled());
    EXPECT_FALSE(Button(window, "update")->isEnabled());

    const SignalEmitter& emitter = window.SignalArea().Emitter();
    const auto shown = CompleteFromEmitter(harness.ReadEmittedPositions(), emitter, 62);
    const auto frame = DecodeFrame(shown);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->params.uncorrected, 1);
    EXPECT_EQ(frame->params.zoneIndex, 56);
    EXPECT_EQ(frame->params.frameType, 0);
    MainWindowHarness::Pump(300);
    EXPECT_TRUE(Button(window, "calibrate")->isEnabled());  // enabled again when the frame ends
}

TEST_F(MainWindowTest, EnterHeldCalibratesOnceAndAltEnterCorrects)
{
    CVelunorDlg& window = OpenOnPcTime();
    QSignalSpy started(&window, &CVelunorDlg::emissionStarted);
    QTest::keyPress(&window, Qt::Key_Return);
    QTest::keyPress(&window, Qt::Key_Return, {}, -1);  // auto-repeat while held
    QTest::keyRelease(&window, Qt::Key_Return);
    EXPECT_EQ(started.count(), 1);

    // Wait for the frame to end, then Alt+Enter reaches the hidden Correct command.
    QElapsedTimer timer;
    timer.start();
    while (window.SignalArea().Emitter().IsEmitting() && timer.elapsed() < 20'000)
        MainWindowHarness::Pump(50);
    MainWindowHarness::Pump(100);
    QTest::keyPress(&window, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(started.count(), 2);
    EXPECT_TRUE(window.SignalArea().Emitter().IsEmitting());
}

TEST_F(MainWindowTest, LanguageSwitchReskinsTheWindow)
{
    harness.AnswerPrompt(false);
    CVelunorDlg& window = harness.Open(Offline());
    ASSERT_TRUE(harness.WaitForUpdate());
    const QImage english = window.grab().toImage();

    harness.WriteProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", "nSelLanguageIndex=1"});
    window.ApplySettings();
    EXPECT_EQ(window.Language(), 1);
    EXPECT_EQ(window.BackgroundId(), 143);
    const QImage chinese = window.grab().toImage();
    // The status label, the Calibrate and the Update skins all change.
    for (const QRect area : {QRect(326, 46, 114, 26), QRect(322, 264, 151, 50), QRect(537, 37, 89, 39)})
        EXPECT_NE(english.copy(area), chinese.copy(area)) << area.x() << "," << area.y();
}

TEST_F(MainWindowTest, HelpPanelDocksBesideTheWindowAndFollowsIt)
{
    harness.AnswerPrompt(false);
    CVelunorDlg& window = harness.Open(Offline());
    ASSERT_TRUE(harness.WaitForUpdate());
    QTest::mouseClick(Button(window, "help"), Qt::LeftButton);
    CHelpDlg* panel = window.HelpDock().Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), window.frameGeometry().topRight() + QPoint(1, 0));

    window.move(window.pos() + QPoint(40, 25));
    MainWindowHarness::Pump(50);
    EXPECT_EQ(panel->pos(), window.frameGeometry().topRight() + QPoint(1, 0));

    QTest::mouseClick(Button(window, "help"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(MainWindowTest, ClosingDuringAnUpdateAndDuringAnEmissionIsClean)
{
    // A server that never answers keeps the update busy for seconds.
    harness.WriteProfile({"bWelcomeScreen=0", "bDefualtServers=0", "strServers=127.0.0.1", "nSelNTPServerIndex=0"});
    MainWindowServices silent;
    silent.ntpPort = ChronydServer::FreeUdpPort();
    CVelunorDlg& window = harness.Open(silent);
    MainWindowHarness::Pump(300);
    ASSERT_TRUE(window.IsUpdating());
    harness.Close();

    CVelunorDlg& again = OpenOnPcTime();
    QTest::mouseClick(Button(again, "calibrate"), Qt::LeftButton);
    MainWindowHarness::Pump(1500);
    ASSERT_TRUE(again.SignalArea().Emitter().IsEmitting());
    harness.Close();
}

TEST_F(MainWindowTest, SettingTheSystemClockRunsAnUpdate)
{
    harness.AnswerPrompt(false);
    harness.Open(Offline());
    ASSERT_TRUE(harness.WaitForUpdate());

    // Set the clock to its own current value: a set all the same.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    harness.AnswerPrompt(false);
    if (clock_settime(CLOCK_REALTIME, &now) != 0)
        GTEST_SKIP() << "this machine forbids setting the clock";
    ASSERT_TRUE(harness.WaitForUpdate(10'000));
    EXPECT_EQ(harness.PromptsAnswered(), 2);
}
