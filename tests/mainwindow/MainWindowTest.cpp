// The main window on the offscreen platform: start-up, language, keys, help docking and the
// failure paths of an update (no server anywhere: nothing leaves this machine).
#include "mainwindow/MainWindowHarness.h"
#include "gui/help/HelpPanel.h"
#include "gui/main/SignalPanel.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/skin/SkinnedTabBar.h"
#include "support/EventLoop.h"
#include "support/SilentUdpPort.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>


using namespace velunor;
using namespace velunor::test;

namespace {

// No connection: the update fails at once and asks the prompt.
MainWindowServices offline()
{
    MainWindowServices services;
    services.isConnected = [] { return false; };
    return services;
}

SkinnedButton* button(MainWindow& window, const char* name)
{
    return window.findChild<SkinnedButton*>(QLatin1String(name));
}

// The emitter's entries of the shown positions, where the pixels were not read.
std::vector<int> completeFromEmitter(std::vector<int> positions, const SignalEmitter& emitter, int length)
{
    positions.resize(length - 1, MainWindowHarness::kMissedStep);
    for (int p = 0; p < length - 1; ++p)
        if (positions[p] == MainWindowHarness::kMissedStep)
            positions[p] = emitter.entry(p + 1);
    return positions;
}

struct MainWindowTest : testing::Test {
    MainWindowHarness harness;
    void SetUp() override { harness.writeProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", "bDST=0"}); }

    // The clock running on the PC's own time: an update that failed, answered with OK.
    MainWindow& openOnPcTime()
    {
        harness.answerPrompt(true);
        MainWindow& window = harness.open(offline());
        EXPECT_TRUE(harness.waitForUpdate());
        EXPECT_TRUE(window.timeKeeper().isRunning());
        return window;
    }
};

}  // namespace

TEST_F(MainWindowTest, StartsWithDashesComputerTimeAndCalibrateDisabled)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    EXPECT_EQ(window.timeText(), "--:--:--");
    EXPECT_EQ(window.dateText(), "----------");
    EXPECT_EQ(window.backgroundId(), 129);
    EXPECT_FALSE(window.announcedValidity());
    EXPECT_FALSE(button(window, "calibrate")->isEnabled());
    EXPECT_EQ(window.windowTitle(), "ORVEL");

    // Cancel leaves the clock stopped, the dashes shown and calibrate disabled.
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_EQ(harness.promptsAnswered(), 1);
    EXPECT_FALSE(window.timeKeeper().isRunning());
    EXPECT_EQ(window.timeText(), "--:--:--");
    EXPECT_FALSE(button(window, "calibrate")->isEnabled());
    EXPECT_TRUE(button(window, "update")->isEnabled());
    // Every update ends by saving the profile.
    EXPECT_NE(harness.readProfile().find("nSelNTPServerIndex="), std::string::npos);
}

TEST_F(MainWindowTest, PromptOkRunsTheClockOnPcTimeAndCalibrateSendsAnUncorrectedFrame)
{
    MainWindow& window = openOnPcTime();
    EXPECT_FALSE(window.timeKeeper().isOffsetValid());
    EXPECT_TRUE(button(window, "calibrate")->isEnabled());
    MainWindowHarness::pump(1200);
    EXPECT_NE(window.timeText(), "--:--:--");
    EXPECT_EQ(window.dateText().size(), 10u);

    QSignalSpy started(&window, &MainWindow::emissionStarted);
    QTest::mouseClick(button(window, "calibrate"), Qt::LeftButton);
    ASSERT_EQ(started.count(), 1);
    EXPECT_FALSE(button(window, "calibrate")->isEnabled());
    EXPECT_FALSE(button(window, "update")->isEnabled());

    const SignalEmitter& emitter = window.signalPanel().emitter();
    const auto shown = completeFromEmitter(harness.readEmittedPositions(), emitter, 62);
    const auto frame = decodeFrame(shown);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->params.uncorrected, 1);
    EXPECT_EQ(frame->params.zoneIndex, 56);
    EXPECT_EQ(frame->params.frameType, 0);
    MainWindowHarness::pump(300);
    EXPECT_TRUE(button(window, "calibrate")->isEnabled());  // enabled again when the frame ends
}

TEST_F(MainWindowTest, EnterHeldCalibratesOnceAndAltEnterCorrects)
{
    MainWindow& window = openOnPcTime();
    QSignalSpy started(&window, &MainWindow::emissionStarted);
    QTest::keyPress(&window, Qt::Key_Return);
    QTest::keyPress(&window, Qt::Key_Return, {}, -1);  // auto-repeat while held
    QTest::keyRelease(&window, Qt::Key_Return);
    EXPECT_EQ(started.count(), 1);

    // wait for the frame to end, then Alt+enter reaches the hidden correct command.
    QElapsedTimer timer;
    timer.start();
    while (window.signalPanel().emitter().isEmitting() && timer.elapsed() < 20'000)
        MainWindowHarness::pump(50);
    MainWindowHarness::pump(100);
    QTest::keyPress(&window, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(started.count(), 2);
    EXPECT_TRUE(window.signalPanel().emitter().isEmitting());
}

TEST_F(MainWindowTest, LanguageSwitchReskinsTheWindow)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());
    const QImage english = window.grab().toImage();

    harness.writeProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", "nSelLanguageIndex=1"});
    harness.settings().load();
    window.applySettings();
    EXPECT_EQ(window.language(), Language::Chinese);
    EXPECT_EQ(window.backgroundId(), 143);
    const QImage chinese = window.grab().toImage();
    // The status label, the calibrate and the update skins all change.
    for (const QRect area : {QRect(326, 46, 114, 26), QRect(322, 264, 151, 50), QRect(537, 37, 89, 39)})
        EXPECT_NE(english.copy(area), chinese.copy(area)) << area.x() << "," << area.y();
}

TEST_F(MainWindowTest, HelpPanelDocksBesideTheWindowAndFollowsIt)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());
    QTest::mouseClick(button(window, "help"), Qt::LeftButton);
    HelpPanel* panel = window.helpDock().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), window.frameGeometry().topRight() + QPoint(1, 0));

    window.move(window.pos() + QPoint(40, 25));
    MainWindowHarness::pump(50);
    EXPECT_EQ(panel->pos(), window.frameGeometry().topRight() + QPoint(1, 0));

    QTest::mouseClick(button(window, "help"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(MainWindowTest, ClosingDuringAnUpdateAndDuringAnEmissionIsClean)
{
    // A server that never answers keeps the update busy for seconds.
    harness.writeProfile({"bWelcomeScreen=0", "bDefualtServers=0", "strServers=127.0.0.1", "nSelNTPServerIndex=0"});
    SilentUdpPort silentServer;
    MainWindowServices silent;
    silent.ntpPort = silentServer.port();
    MainWindow& window = harness.open(silent);
    MainWindowHarness::pump(300);
    ASSERT_TRUE(window.isUpdating());
    harness.close();

    MainWindow& again = openOnPcTime();
    QTest::mouseClick(button(again, "calibrate"), Qt::LeftButton);
    MainWindowHarness::pump(1500);
    ASSERT_TRUE(again.signalPanel().emitter().isEmitting());
    harness.close();
}

TEST_F(MainWindowTest, SettingTheSystemClockRunsAnUpdate)
{
    harness.answerPrompt(false);
    harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());

    harness.answerPrompt(false);
    ASSERT_TRUE(harness.fireClockSet());
    ASSERT_TRUE(harness.waitForUpdate(10'000));
    EXPECT_EQ(harness.promptsAnswered(), 2);
}

// What the user accepts in Setting while an update runs stays, in the window and in the file,
// when the update ends and keeps its own findings.
TEST_F(MainWindowTest, SettingsAcceptedDuringAnUpdateAreNotRevertedByIt)
{
    harness.writeProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", "bDST=0", "bDefualtServers=0",
                          "strServers=127.0.0.1", "nSelNTPServerIndex=0"});
    SilentUdpPort silentServer;
    MainWindowServices silent;
    silent.ntpPort = silentServer.port();
    MainWindow& window = harness.open(silent);
    ASSERT_TRUE(window.isUpdating());

    bool accepted = false;
    QTimer::singleShot(0, [&accepted] {
        auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the settings dialog did not open";
        QTest::mouseClick(dialog->findChild<SkinnedButton*>(QStringLiteral("dstBox")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<SkinnedButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        accepted = true;
    });
    QTest::mouseClick(button(window, "setting"), Qt::LeftButton);
    ASSERT_TRUE(accepted);
    ASSERT_TRUE(window.isUpdating()) << "the update should still run";
    EXPECT_NE(harness.readProfile().find("bDST=1"), std::string::npos);

    harness.answerPrompt(false);
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_TRUE(window.settings().dst);
    const std::string profile = harness.readProfile();
    EXPECT_NE(profile.find("bDST=1"), std::string::npos) << profile;
    EXPECT_NE(profile.find("nSelTimeZoneIndex=56"), std::string::npos) << profile;
}

TEST_F(MainWindowTest, EscapeClosesTheWindowAndAFreePointDragsIt)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());
    const QPoint before = window.pos();
    // The title area left of the buttons is free background.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(300, 20));
    QTest::mouseMove(&window, QPoint(340, 50));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(340, 50));
    EXPECT_EQ(window.pos(), before + QPoint(40, 30));

    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isUpdating());
}

TEST_F(MainWindowTest, EveryWeekdayFitsItsPlaceWhole)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    const QFontMetrics metrics(window.weekdayFont());
    const QRect area = MainWindow::weekdayArea();
    for (const char* day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}) {
        const QRect text = metrics.boundingRect(area, Qt::AlignCenter | Qt::TextSingleLine, QString::fromLatin1(day));
        EXPECT_TRUE(area.contains(text)) << day << ": " << text.width() << "x" << text.height();
        // The ink too, descenders and the first and last letters' overhang included.
        const QRect ink = metrics.tightBoundingRect(QString::fromLatin1(day)).translated(text.left(), text.top() + metrics.ascent());
        EXPECT_TRUE(area.contains(ink)) << day;
    }
    // The Chinese weekday is a 100 x 22 picture placed inside the same area.
    EXPECT_TRUE(area.contains(QRect(430, 212, 100, 22)));
}

// An update that fails while Setting is open asks its question only once the dialog is closed.
TEST_F(MainWindowTest, ThePromptWaitsForAnOpenSettingsDialog)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());

    std::vector<std::string> order;
    QObject::connect(&window, &MainWindow::promptShown, &window, [&] { order.push_back("prompt"); });
    harness.answerPrompt(false);
    bool askedWhileOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(harness.fireClockSet());  // starts an update, which fails at once (offline)
        askedWhileOpen = processEventsUntil([&] { return window.isUpdating() && !window.timeKeeper().isRunning(); }, 5000);
        processEventsFor(100);
        order.push_back("dialog closed");
        dialog->reject();
    });
    QTest::mouseClick(button(window, "setting"), Qt::LeftButton);
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_TRUE(askedWhileOpen);
    EXPECT_EQ(order, (std::vector<std::string>{"dialog closed", "prompt"}));
}

// Setting open, a hand frame on the panel, the clock set (an update that fails and waits with its
// question), the language switched and OK: afterwards the window's own surface shows the new
// language and keeps following the clock.
TEST_F(MainWindowTest, WindowSurfaceFollowsALanguageChangeMadeDuringAFrameAndAFailedUpdate)
{
    MainWindow& window = openOnPcTime();
    bool done = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* tabs = dialog->findChild<SkinnedTabBar*>(QStringLiteral("tabCtrl"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->getItemRect(3).center());
        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("adjustHandsPage"))
                              ->findChild<SkinnedButton*>(QStringLiteral("calibrateButton")),
                          Qt::LeftButton);
        ASSERT_TRUE(window.signalPanel().emitter().isEmitting());
        ASSERT_TRUE(harness.fireClockSet());
        processEventsFor(200);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->getItemRect(2).center());
        auto* language = dialog->findChild<QWidget*>(QStringLiteral("languagePage"))->findChild<SkinnedComboBox*>();
        language->setCurrentIndex(1);
        emit language->activated(1);
        harness.answerPrompt(true);
        QTest::mouseClick(dialog->findChild<SkinnedButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        done = true;
    });
    QTest::mouseClick(button(window, "setting"), Qt::LeftButton);
    ASSERT_TRUE(done);
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_EQ(window.backgroundId(), 143);

    // What is on the screen is what the window paints now, and it moves on with the seconds.
    const auto surface = [&] { return window.screen()->grabWindow(window.winId()).toImage(); };
    MainWindowHarness::pump(300);
    const QImage first = surface();
    const QImage painted = window.grab().toImage().convertToFormat(first.format());
    const QRect label(326, 46, 114, 26);
    EXPECT_EQ(first.copy(label), painted.copy(label)) << "the status label on the screen is stale";
    MainWindowHarness::pump(1200);
    const QRect time(330, 150, 300, 62);
    EXPECT_NE(surface().copy(time), first.copy(time)) << "the digital time froze on the screen";
}
