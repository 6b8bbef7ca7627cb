// Windows moved between a plain screen (ratio 1) and a dense one (ratio 2) beside it: their skins
// are drawn again for the screen they come to, pixel for pixel as drawn for it.
#include "core/clockface/ClockStyle.h"
#include "core/settings/ProfileLocation.h"
#include "core/settings/SettingsStore.h"
#include "core/skin/SkinPalette.h"
#include "gui/main/CalibrationPrompt.h"
#include "gui/main/MainWindow.h"
#include "gui/main/SignalPanel.h"
#include "gui/skin/AnalogClock.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/SilentUdpPort.h"
#include "gui/skin/SkinImage.h"
#include "gui/skin/SkinnedButton.h"
#include "platform/BitmapResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace velunor::test {
namespace {

constexpr int kPlainScreenX = 100;
constexpr int kDenseScreenX = 1380;

void moveTo(QWidget& window, int x, qreal expectedRatio)
{
    window.move(x, 100);
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    ASSERT_EQ(window.devicePixelRatioF(), expectedRatio) << "on " << window.screen()->name().toStdString();
}

// Device pixels of `area` (logical, in `window`) that differ from `drawing` at `from` (its pixels),
// over the pixels the drawing does not key away.
int differingPixels(QWidget& window, QPoint at, const QImage& drawing, QRect from)
{
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = window.devicePixelRatioF();
    const QPoint origin = (QPointF(at) * ratio).toPoint();
    int differences = 0;
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            const QRgb art = drawing.pixel(from.x() + x, from.y() + y);
            if (qAlpha(art) == 255)
                differences += (picture.pixel(origin.x() + x, origin.y() + y) & RGB_MASK) != (art & RGB_MASK);
        }
    }
    return differences;
}

TEST(TwoScreens, AButtonIsDrawnAgainForTheScreenItsWindowComesTo)
{
    QWidget window;
    window.setAutoFillBackground(true);
    window.resize(200, 100);
    auto* button = new SkinnedButton(&window);
    ASSERT_TRUE(button->setSkin(Bitmap::OkEnglish, velunor::palette::kKeyRed));
    button->move(8, 8);
    window.move(kPlainScreenX, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (const auto& [x, ratio] : {std::pair{kDenseScreenX, 2.0}, {kPlainScreenX, 1.0}, {kDenseScreenX, 2.0}}) {
        moveTo(window, x, ratio);
        const QImage strip = colorKeyed(loadBitmapResource(Bitmap::OkEnglish, ratio), velunor::palette::kKeyRed);
        const QRect normalFrame(strip.width() / 4, 0, strip.width() / 4, strip.height());
        EXPECT_EQ(differingPixels(window, button->pos(), strip, normalFrame), 0) << "at ratio " << ratio;
        EXPECT_EQ(button->size(), QSize(79, 33)) << "the same logical size";
    }
}

// Shows `window` on the plain screen, moves it to the dense one and back: over `area` (logical,
// where nothing is drawn over the picture) it shows `picture` as drawn for each screen.
void expectPictureFollowsTheScreen(QWidget& window, Bitmap picture, QRect area)
{
    window.move(kPlainScreenX, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const auto& [x, ratio] : {std::pair{kDenseScreenX, 2.0}, {kPlainScreenX, 1.0}}) {
        moveTo(window, x, ratio);
        const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
        EXPECT_EQ(differingPixels(window, area.topLeft(), loadBitmapResource(picture, ratio), pixels), 0)
            << "at ratio " << ratio;
    }
}

TEST(TwoScreens, ADialogsBackgroundIsDrawnAgainForTheScreenItComesTo)
{
    QTemporaryDir folder;
    setProfilePathOverride(std::filesystem::path(folder.path().toStdString()) / "Setting.ini");
    CalibrationPrompt prompt;
    prompt.setLanguage(Language::English);
    // The top band left of the close button, above every control.
    expectPictureFollowsTheScreen(prompt, Bitmap::PromptEnglish, QRect(0, 0, 400, 30));
    EXPECT_EQ(prompt.size(), QSize(440, 277));
    setProfilePathOverride({});
}

TEST(TwoScreens, TheMainWindowsPictureIsDrawnAgainForTheScreenItComesTo)
{
    QTemporaryDir folder;
    const QString profile = QDir(folder.path()).filePath(QStringLiteral("Setting.ini"));
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Velunor]\nbWelcomeScreen=0\nbDefualtServers=0\nstrServers=127.0.0.1\nnSelLanguageIndex=0\n");
    file.close();
    SilentUdpPort silent;
    SettingsStore settings(profile.toStdString());
    settings.load();
    TimeServices services;
    services.ntpPort = silent.port();
    MainWindow window(settings, services);
    // The left card's lower corner.
    expectPictureFollowsTheScreen(window, Bitmap::MainBackgroundEnglish, QRect(20, 590, 50, 35));
}

TEST(TwoScreens, TheSignalPanelIsDrawnAgainForTheScreenItComesTo)
{
    QWidget window;
    auto* panel = new SignalPanel(&window, defaultClock(), defaultSystemZone(), defaultTimerService(),
                                  SignalPanel::PanelPath::WindowThread);
    ASSERT_TRUE(panel->loadPanels(Bitmap::SignalPanelDark, Bitmap::SignalPanelLight));
    window.resize(panel->size());
    expectPictureFollowsTheScreen(window, Bitmap::SignalPanelDark, QRect(QPoint(0, 0), panel->size()));
}

// Loading new pictures detaches the native painter, so a panel moved while it plays a frame keeps
// its pictures until the frame has ended.
TEST(TwoScreens, TheSignalPanelWaitsForTheEndOfItsFrameBeforeItIsDrawnAgain)
{
    FixedClock clock{FixedClock::utc(2026, 12, 14, 16, 30, 37, 0)};
    FixedZone zone{0, "UTC"};
    ManualTimerService timers;
    QWidget window;
    auto* panel = new SignalPanel(&window, clock, zone, timers, SignalPanel::PanelPath::WindowThread);
    ASSERT_TRUE(panel->loadPanels(Bitmap::SignalPanelDark, Bitmap::SignalPanelLight));
    window.resize(panel->size());
    window.move(kPlainScreenX, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect whole(QPoint(0, 0), panel->size() * 2);
    const QImage denseDark = loadBitmapResource(Bitmap::SignalPanelDark, 2.0);

    EmissionRequest frame;
    frame.zoneRow = 56;
    ASSERT_TRUE(panel->startEmission(frame));
    moveTo(window, kDenseScreenX, 2.0);
    EXPECT_GT(differingPixels(window, {0, 0}, denseDark, whole), 0) << "drawn again during the frame";

    // Every step at once, until the frame has ended and the window thread has heard of it.
    ASSERT_TRUE(processEventsUntil(
        [&] {
            timers.fireDue(std::numeric_limits<int64_t>::max());
            return !panel->emitter().isEmitting();
        }));
    // The window thread hears of the end by a queued call; on a busy machine that takes a while.
    processEventsUntil([&] { return differingPixels(window, {0, 0}, denseDark, whole) == 0; }, 5000);
    EXPECT_EQ(differingPixels(window, {0, 0}, denseDark, whole), 0) << "not drawn again after the frame";
}

// A clock's dial is drawn again for the screen it comes to, and its hands stay where they were.
TEST(TwoScreens, TheClockIsDrawnAgainForTheScreenItComesToWithItsHands)
{
    CivilDateTime time;
    time.hour = 10;
    time.minute = 8;
    time.second = 37;
    const auto clockShowingTheTime = [&](QWidget& window) {
        auto* clock = new AnalogClock(&window);
        clock->setClockStyle(&kMainClockStyle);
        window.resize(300, 300);
        clock->resume();
        clock->drawTime(&time);
        clock->present();
        return clock;
    };
    QWidget moved;
    AnalogClock* movedClock = clockShowingTheTime(moved);
    // Inside the rim on the left, away from the hands.
    expectPictureFollowsTheScreen(moved, *kMainClockStyle.dial, QRect(4, 110, 8, 8));

    QWidget stayed;
    AnalogClock* stayedClock = clockShowingTheTime(stayed);
    stayed.move(kPlainScreenX, 100);
    stayed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stayed));
    EXPECT_EQ(movedClock->grab().toImage(), stayedClock->grab().toImage()) << "the hands where they were";
}

}  // namespace
}  // namespace velunor::test
