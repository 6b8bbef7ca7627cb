// The main window on the offscreen platform: start-up, language, keys, help docking and the
// failure paths of an update (no server anywhere: nothing leaves this machine).
#include "mainwindow/MainWindowHarness.h"
#include "gui/help/HelpPanel.h"
#include "gui/main/CalibrationMessage.h"
#include "gui/main/SignalPanel.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/skin/ArmedAnswer.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/skin/SkinnedTabBar.h"
#include "gui/skin/SkinnedMessageBox.h"
#include "support/EventLoop.h"
#include "support/SilentUdpPort.h"
#include "support/TestBitmaps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QScreen>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

#include <sys/stat.h>

using namespace velunor;
using namespace velunor::test;

namespace {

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

// The real clock, seen from a PC in another zone than the one chosen in the profile: UTC-5
// standard time, in daylight-saving time now (UTC-4).
class EasternPcClock final : public IClock {
public:
    UtcTime utcNow() const override { return defaultClock().utcNow(); }
    HundredNanoseconds localOffset(UtcTime) const override { return std::chrono::hours{-4}; }
    int64_t monotonicNs() const override { return defaultClock().monotonicNs(); }
};

// Answers every skinned message box that opens, while it lives, with OK, keeping what it said.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer()
    {
        ArmedAnswer<SkinnedMessageBox>::arm([this](SkinnedMessageBox& box) {
            texts.push_back(box.findChild<QLabel*>(QStringLiteral("text"))->text().toStdString());
            titles.push_back(box.windowTitle().toStdString());
            if (whileOpen)
                std::exchange(whileOpen, nullptr)();
            QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        });
    }
    ~MessageBoxAnswerer() { ArmedAnswer<SkinnedMessageBox>::arm({}); }
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    std::vector<std::string> texts;
    std::vector<std::string> titles;
    // Runs once, while the next box is open, before it is answered.
    std::function<void()> whileOpen;
};

struct MainWindowTest : testing::Test {
    MainWindowHarness harness;
    void SetUp() override { harness.writeProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", "bDST=0"}); }

    MainWindow& openOnPcTime() { return harness.openOnPcTime(); }
};

}  // namespace

TEST_F(MainWindowTest, StartsWithDashesComputerTimeAndCalibrateDisabled)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    EXPECT_EQ(window.readout().timeText(), "--:--:--");
    EXPECT_EQ(window.readout().dateText(), "----------");
    EXPECT_EQ(window.background(), Bitmap::MainBackgroundEnglish);
    EXPECT_FALSE(window.readout().showsNetworkTime());
    EXPECT_FALSE(window.readout().showsNoTime());  // "Computer Time" until the first update ends
    EXPECT_FALSE(button(window, "calibrate")->isEnabled());
    EXPECT_EQ(window.windowTitle(), "ORVEL");

    // Cancel leaves the clock stopped, the dashes shown and calibrate disabled; the label no
    // longer says "Computer Time".
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_EQ(harness.promptsAnswered(), 1);
    EXPECT_FALSE(window.session().timeKeeper().isRunning());
    EXPECT_TRUE(window.readout().showsNoTime());
    EXPECT_EQ(window.readout().timeText(), "--:--:--");
    EXPECT_FALSE(button(window, "calibrate")->isEnabled());
    EXPECT_TRUE(button(window, "update")->isEnabled());
    // Every update ends by saving the profile.
    EXPECT_NE(harness.readProfile().find("nSelNTPServerIndex="), std::string::npos);
}

TEST_F(MainWindowTest, PromptOkRunsTheClockOnPcTimeAndCalibrateSendsAnUncorrectedFrame)
{
    MainWindow& window = openOnPcTime();
    EXPECT_FALSE(window.session().timeKeeper().isOffsetValid());
    EXPECT_TRUE(button(window, "calibrate")->isEnabled());
    MainWindowHarness::pump(1200);
    EXPECT_NE(window.readout().timeText(), "--:--:--");
    EXPECT_FALSE(window.readout().showsNoTime());
    EXPECT_EQ(window.readout().dateText().size(), 10u);

    QSignalSpy started(&window, &MainWindow::emissionStarted);
    QTest::mouseClick(button(window, "calibrate"), Qt::LeftButton);
    ASSERT_EQ(started.count(), 1);
    EXPECT_FALSE(button(window, "calibrate")->isEnabled());
    EXPECT_FALSE(button(window, "update")->isEnabled());
    const auto* message = window.findChild<CalibrationMessage*>();
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("Keep the watch still"))) << message->text().toStdString();

    const SignalEmitter& emitter = window.signalPanel().emitter();
    const auto shown = completeFromEmitter(harness.readEmittedPositions(), emitter, 62);
    const auto frame = decodeFrame(shown);
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(frame->params.uncorrected);
    EXPECT_EQ(frame->params.zoneIndex, 56);
    EXPECT_EQ(frame->params.type, FrameType::Time);
    MainWindowHarness::pump(300);
    EXPECT_TRUE(button(window, "calibrate")->isEnabled());  // enabled again when the frame ends
    EXPECT_EQ(message->text(), QStringLiteral("Done: the time has been sent to the watch"));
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
    window.session().applySettings();
    EXPECT_EQ(window.language(), Language::Chinese);
    EXPECT_EQ(window.background(), Bitmap::MainBackgroundChinese);
    const QImage chinese = window.grab().toImage();
    // The status label, the calibrate and the update skins all change.
    for (const QRect area : {QRect(326, 46, 114, 26), QRect(322, 264, 151, 50), QRect(537, 37, 89, 39)})
        EXPECT_NE(english.copy(area), chinese.copy(area)) << area.x() << "," << area.y();
}

// Where the display tells when the frame's last edge really showed, the user sees it on Calibrate.
TEST_F(MainWindowTest, CalibrateTellsWhenTheLastEdgeShowedInTheWindowsLanguage)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());
    auto* calibrate = window.findChild<SkinnedButton*>(QStringLiteral("calibrate"));
    EXPECT_TRUE(calibrate->toolTip().isEmpty()) << "nothing is told before the display told it";

    emit window.signalPanel().lastEdgePresented(400'000);
    EXPECT_EQ(calibrate->toolTip(), QStringLiteral("Last edge +0.4 ms"));
    harness.writeProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", "nSelLanguageIndex=1"});
    harness.settings().load();
    window.session().applySettings();
    EXPECT_EQ(calibrate->toolTip(), QStringLiteral("上次末沿 +0.4 毫秒"));
    emit window.signalPanel().lastEdgePresented(-1'260'000);
    EXPECT_EQ(calibrate->toolTip(), QStringLiteral("上次末沿 -1.3 毫秒"));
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
    TimeServices silent;
    silent.ntpPort = silentServer.port();
    MainWindow& window = harness.open(silent);
    MainWindowHarness::pump(300);
    ASSERT_TRUE(window.session().isUpdating());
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
    TimeServices silent;
    silent.ntpPort = silentServer.port();
    MainWindow& window = harness.open(silent);
    ASSERT_TRUE(window.session().isUpdating());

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
    ASSERT_TRUE(window.session().isUpdating()) << "the update should still run";
    EXPECT_NE(harness.readProfile().find("bDST=1"), std::string::npos);

    harness.answerPrompt(false);
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_TRUE(window.session().settings().dst);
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
    EXPECT_FALSE(window.session().isUpdating());
}

TEST_F(MainWindowTest, EveryWeekdayFitsItsPlaceWhole)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    const QFontMetrics metrics(window.readout().weekdayFont());
    const QRect area = TimeReadout::weekdayArea();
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
    harness.answerPrompt(false, [&](CalibrationPrompt&) { order.push_back("prompt"); });
    bool askedWhileOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(harness.fireClockSet());  // starts an update, which fails at once (offline)
        askedWhileOpen = processEventsUntil([&] { return window.session().isUpdating() && !window.session().timeKeeper().isRunning(); }, 5000);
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
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("adjustHandsPage"))
                              ->findChild<SkinnedButton*>(QStringLiteral("calibrateButton")),
                          Qt::LeftButton);
        ASSERT_TRUE(window.signalPanel().emitter().isEmitting());
        ASSERT_TRUE(harness.fireClockSet());
        processEventsFor(200);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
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
    EXPECT_EQ(window.background(), Bitmap::MainBackgroundChinese);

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

// A profile the user made read-only is never replaced: the window says so once, in the user's
// language, and goes on with the settings it holds.
TEST_F(MainWindowTest, ReadOnlyProfileIsToldOnceAndTheWindowGoesOn)
{
    ASSERT_EQ(::chmod(harness.profilePath().c_str(), 0444), 0);
    const std::string before = harness.readProfile();
    MessageBoxAnswerer boxes;
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    // Every update ends by saving the profile: this one is refused and told.
    ASSERT_TRUE(harness.waitForUpdate());
    ASSERT_TRUE(processEventsUntil([&] { return boxes.texts.size() == 1; }));
    EXPECT_EQ(boxes.texts[0], "Settings cannot be saved: Setting.ini is read-only.");
    EXPECT_EQ(boxes.titles[0], "Save settings");

    // Later saves are refused as well, without a word more.
    harness.answerPrompt(false);
    window.session().updateNow();
    ASSERT_TRUE(harness.waitForUpdate());
    AppSettings chosen = harness.settings().values();
    chosen.dst = true;
    EXPECT_EQ(harness.settings().replace(chosen).error, SaveError::ReadOnly);
    window.session().applySettings();
    MainWindowHarness::pump(300);
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(window.session().settings().dst);
    EXPECT_TRUE(button(window, "update")->isEnabled());
    EXPECT_EQ(harness.readProfile(), before);
}

TEST_F(MainWindowTest, ReadOnlyNoticeSpeaksChinese)
{
    harness.writeProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", "nSelLanguageIndex=1"});
    ASSERT_EQ(::chmod(harness.profilePath().c_str(), 0444), 0);
    MessageBoxAnswerer boxes;
    harness.answerPrompt(false);
    harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());
    ASSERT_TRUE(processEventsUntil([&] { return boxes.texts.size() == 1; }));
    EXPECT_EQ(boxes.texts[0], "设置无法保存：Setting.ini 是只读文件。");
    EXPECT_EQ(boxes.titles[0], "保存设置");
}

// A save that fails while another dialog of the program is open (here the settings dialog, as an
// hourly update would find it) is told once that dialog has closed, not over it.
TEST_F(MainWindowTest, ReadOnlyNoticeWaitsForAnOpenDialog)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());
    ASSERT_EQ(::chmod(harness.profilePath().c_str(), 0444), 0);
    MessageBoxAnswerer boxes;

    std::optional<size_t> boxesWhileOpen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        AppSettings changed = harness.settings().values();
        changed.dst = !changed.dst;
        EXPECT_EQ(harness.settings().replace(changed).error, SaveError::ReadOnly);
        QTimer::singleShot(300, dialog, [&, dialog] {
            boxesWhileOpen = boxes.texts.size();
            dialog->reject();
        });
    });
    poll.start();
    QTest::mouseClick(button(window, "setting"), Qt::LeftButton);
    ASSERT_TRUE(boxesWhileOpen.has_value());
    EXPECT_EQ(*boxesWhileOpen, 0u);
    ASSERT_TRUE(processEventsUntil([&] { return boxes.texts.size() == 1; }));
    EXPECT_EQ(boxes.texts[0], "Settings cannot be saved: Setting.ini is read-only.");
}

// A prompt asked for while the notice is open (an hourly update failing meanwhile) shows once the
// notice has closed; before, it never showed and Update and Calibrate stayed disabled.
TEST_F(MainWindowTest, APromptAskedForWhileTheSaveNoticeIsOpenShowsWhenItCloses)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());
    ASSERT_EQ(::chmod(harness.profilePath().c_str(), 0444), 0);
    MessageBoxAnswerer boxes;
    boxes.whileOpen = [&] {
        harness.answerPrompt(false);
        window.session().updateNow();
        MainWindowHarness::pump(1000);  // the offline update fails at once and asks
    };
    AppSettings changed = harness.settings().values();
    changed.dst = !changed.dst;
    ASSERT_EQ(harness.settings().replace(changed).error, SaveError::ReadOnly);
    ASSERT_TRUE(processEventsUntil([&] { return boxes.texts.size() == 1; }));
    EXPECT_TRUE(harness.waitForUpdate(20'000)) << "the prompt never showed";
    EXPECT_EQ(harness.promptsAnswered(), 2);
    EXPECT_TRUE(button(window, "update")->isEnabled());
}

// A profile that is no regular file (here a pipe, which a load must not wait on) is never
// replaced: the window runs on the reset values and says why it cannot save.
TEST_F(MainWindowTest, AProfileThatIsNoRegularFileIsToldAndKept)
{
    std::filesystem::remove(harness.profilePath());
    ASSERT_EQ(::mkfifo(harness.profilePath().c_str(), 0644), 0);
    MessageBoxAnswerer boxes;
    harness.answerPrompt(false);
    harness.open(offline());
    EXPECT_TRUE(harness.settings().values().showWelcome);
    ASSERT_TRUE(harness.waitForUpdate());
    ASSERT_TRUE(processEventsUntil([&] { return boxes.texts.size() == 1; }));
    EXPECT_EQ(boxes.texts[0], "Settings cannot be saved: Setting.ini is not a regular file.");
    EXPECT_EQ(std::filesystem::symlink_status(harness.profilePath()).type(), std::filesystem::file_type::fifo);
}

// Without network time every frame carries the time the window shows: the chosen zone's time
// (row 56, UTC+8) from the PC clock, marked uncorrected, though the PC's own zone is UTC-5.
TEST_F(MainWindowTest, UncorrectedFramesCarryTheChosenZonesTimeAsShown)
{
    const EasternPcClock pcClock;
    const FixedZone pcZone(-300, "Eastern Standard Time");
    // The window's threads read the clock and the zone: the window goes before they do.
    const auto closeWindowFirst = qScopeGuard([&] { harness.close(); });
    harness.answerPrompt(true);
    MainWindow& window = harness.open({.clock = pcClock, .zone = pcZone, .isConnected = [] { return false; }});
    ASSERT_TRUE(harness.waitForUpdate());
    ASSERT_TRUE(window.session().timeKeeper().isRunning());
    ASSERT_FALSE(window.session().timeKeeper().isOffsetValid());
    constexpr HundredNanoseconds kSecond = std::chrono::seconds{1};

    struct Command {
        const char* name;
        std::function<void()> start;
        int length;
        HundredNanoseconds ahead;  // the frame's whole second lies its duration plus 2 s ahead
    };
    const Command commands[] = {
        {"calibrate", [&] { QTest::mouseClick(button(window, "calibrate"), Qt::LeftButton); }, 62, 8 * kSecond},
        {"Alt+Enter", [&] { QTest::keyPress(&window, Qt::Key_Return, Qt::AltModifier); }, 62, 8 * kSecond},
        {"hand frame", [&] { window.adjustHands({10, 8, 37}); }, 82, 10 * kSecond},
    };
    for (const Command& command : commands) {
        const std::optional<CivilDateTime> shownTime = window.session().timeKeeper().correctedLocalTime();
        ASSERT_TRUE(shownTime);
        const LocalTime shown = localTime(*shownTime);
        // What the window shows is the chosen zone's time.
        EXPECT_LT(std::chrono::abs(shown - toLocal(pcClock.utcNow(), std::chrono::hours{8})), kSecond) << command.name;

        QSignalSpy started(&window, &MainWindow::emissionStarted);
        command.start();
        ASSERT_EQ(started.count(), 1) << command.name;
        const SignalEmitter& emitter = window.signalPanel().emitter();
        const auto frame = decodeFrame(completeFromEmitter(harness.readEmittedPositions(), emitter, command.length));
        ASSERT_TRUE(frame.has_value()) << command.name;
        EXPECT_TRUE(frame->params.uncorrected) << command.name;
        EXPECT_EQ(frame->params.zoneIndex, 56) << command.name;
        EXPECT_EQ(frame->params.type, command.length == 82 ? FrameType::Hand : FrameType::Time) << command.name;
        EXPECT_LT(std::chrono::abs(localTime(frame->time) - shown - command.ahead), 2 * kSecond)
            << command.name << ": frame " << frame->time.hour << ":" << frame->time.minute << ":" << frame->time.second
            << ", shown " << shownTime->hour << ":" << shownTime->minute << ":" << shownTime->second;
        ASSERT_TRUE(processEventsUntil([&] { return button(window, "update")->isEnabled(); }));
    }
}
