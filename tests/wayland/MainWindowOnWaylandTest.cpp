// The main window as a native Wayland client of a real (headless) compositor: the shadow is
// painted into its surface, the help panel and the dialogs are transient for it, and a
// calibration runs.
#include "mainwindow/MainWindowHarness.h"
#include "gui/help/HelpPanel.h"
#include "gui/main/SignalPanel.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedMessageBox.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace velunor;
using namespace velunor::test;

namespace {

constexpr int kPictureWidth = 650;
constexpr int kPictureHeight = 630;
constexpr int kShadowOffset = 8;
constexpr QSize kSurface(kPictureWidth + kShadowOffset, kPictureHeight + kShadowOffset);
constexpr int kHelpCornerRadius = 8;

// The output as the compositor shows it, through its screenshot client (the compositor runs with
// --debug, which lets a client read the output).
QImage readOutput()
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return {};
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    if (shots.isEmpty())
        return {};
    return QImage(folder.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

bool sameRgb(QRgb a, QRgb b) { return (a & 0xffffff) == (b & 0xffffff); }

// Where `picture` stands whole in `output`, its rounded rim of `rim` pixels left out.
std::optional<QPoint> findPicture(const QImage& output, const QImage& picture, int rim)
{
    const QRect inner = picture.rect().adjusted(rim, rim, -rim, -rim);
    const QPoint probe = inner.center();
    const auto matchesAt = [&](int x, int y) {
        for (int row = inner.top(); row <= inner.bottom(); ++row)
            for (int column = inner.left(); column <= inner.right(); ++column)
                if (!sameRgb(output.pixel(x + column, y + row), picture.pixel(column, row)))
                    return false;
        return true;
    };
    for (int y = 0; y + picture.height() <= output.height(); ++y)
        for (int x = 0; x + picture.width() <= output.width(); ++x)
            if (sameRgb(output.pixel(x + probe.x(), y + probe.y()), picture.pixel(probe)) &&
                sameRgb(output.pixel(x + inner.left(), y + inner.top()), picture.pixel(inner.topLeft())) &&
                matchesAt(x, y))
                return QPoint(x, y);
    return std::nullopt;
}

struct MainWindowOnWayland : testing::Test {
    MainWindowHarness harness;

    // Nothing answers on 127.0.0.1: the first update fails to the prompt, answered OK (calibrate
    // on the PC's own time) or Cancel.
    MainWindow& open(bool promptAnswer = false)
    {
        harness.writeProfile({"bWelcomeScreen=0", "bDefualtServers=0", "strServers=127.0.0.1",
                              "nSelNTPServerIndex=0", "nSelTimeZoneIndex=56", "bTimeZoneUnset=0"});
        harness.answerPrompt(promptAnswer);
        MainWindow& window = harness.open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }

    static SkinnedButton* button(MainWindow& window, const char* name)
    {
        return window.findChild<SkinnedButton*>(QLatin1String(name));
    }

    // "?" pressed: the panel, once there is one.
    static HelpPanel* openHelp(MainWindow& window)
    {
        QTest::mouseClick(button(window, "help"), Qt::LeftButton);
        return window.findChild<HelpPanel*>();
    }
};

TEST_F(MainWindowOnWayland, RunsAsAWaylandClientThatCannotPlaceItsWindows)
{
    EXPECT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    EXPECT_FALSE(programPlacesWindows());
}

TEST_F(MainWindowOnWayland, TheShadowIsPaintedBelowTheWindowAndTakesNoClicks)
{
    MainWindow& window = open();
    EXPECT_EQ(window.size(), kSurface);

    // The pointer reaches the picture, not the shadow or the rounded corners.
    const QRegion input = window.windowHandle()->mask();
    EXPECT_TRUE(input.contains(QPoint(kPictureWidth / 2, kPictureHeight / 2)));
    EXPECT_FALSE(input.contains(QPoint(0, 0)));
    EXPECT_FALSE(input.contains(QPoint(kPictureWidth / 2, kPictureHeight + kShadowOffset / 2)));

    // What the window paints over a clear surface, as the compositor gets it.
    QImage surface(window.size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    window.render(&surface, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(surface.pixel(0, 0)), 0) << "rounded corner";
    EXPECT_EQ(qAlpha(surface.pixel(2, kPictureHeight + 4)), 0) << "left of the shadow";
    const int underPicture = qAlpha(surface.pixel(kPictureWidth / 2, kPictureHeight + 2));
    EXPECT_GT(underPicture, 0);
    EXPECT_LT(underPicture, 255);
    harness.waitForUpdate();
}

// A panel attached to the window's own surface would widen it past the output's edge wherever
// the compositor put the window (on an output narrower than both, always): the panel is a
// window of its own, transient for the main window, and the compositor shows it whole.
TEST_F(MainWindowOnWayland, HelpPanelIsAWindowOfItsOwnThatTheOutputShowsWhole)
{
    MainWindow& window = open();
    HelpPanel* panel = openHelp(window);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_TRUE(panel->isWindow());
    EXPECT_EQ(panel->windowHandle()->transientParent(), window.windowHandle());
    EXPECT_EQ(window.size(), kSurface);

    const QImage picture = panel->grab().toImage();
    std::optional<QPoint> shownAt;
    QImage output;
    for (int attempt = 0; attempt < 25 && !shownAt; ++attempt) {
        QTest::qWait(200);
        output = readOutput();
        ASSERT_FALSE(output.isNull()) << "the compositor's output could not be read";
        shownAt = findPicture(output, picture, kHelpCornerRadius);
    }
    EXPECT_TRUE(shownAt.has_value()) << "the help panel is not whole on the " << output.width() << "x"
                                     << output.height() << " output";

    // The close cross hides the panel; the window keeps its size.
    QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(window.size(), kSurface);
    harness.waitForUpdate();
}

// The panel's keys are its own: Escape closes the panel, not the program.
TEST_F(MainWindowOnWayland, EscapeInTheHelpPanelClosesThePanelNotTheProgram)
{
    MainWindow& window = open();
    HelpPanel* panel = openHelp(window);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(window.isVisible());
    harness.waitForUpdate();
}

TEST_F(MainWindowOnWayland, DialogsAreTransientForTheMainWindow)
{
    MainWindow& window = open();
    std::vector<QString> seen;
    auto recordAndClose = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no dialog open";
            return;
        }
        seen.push_back(dialog->metaObject()->className());
        EXPECT_EQ(dialog->windowHandle()->transientParent(), window.windowHandle()) << seen.back().toStdString();
        dialog->close();
    };

    harness.answerPrompt(false, [&](CalibrationPrompt& prompt) {
        seen.push_back(prompt.metaObject()->className());
        EXPECT_EQ(prompt.windowHandle()->transientParent(), window.windowHandle());
    });
    ASSERT_TRUE(harness.waitForUpdate());

    QTimer::singleShot(300, &window, recordAndClose);
    QTest::mouseClick(button(window, "setting"), Qt::LeftButton);

    SkinnedMessageBox message(&window);
    QTimer::singleShot(300, &window, recordAndClose);
    message.showMessage("Settings cannot be saved.", "Save settings", MessageButtons::Ok, Language::English);

    EXPECT_EQ(seen, (std::vector<QString>{"velunor::CalibrationPrompt", "velunor::SettingsDialog",
                                          "velunor::SkinnedMessageBox"}));
}

TEST_F(MainWindowOnWayland, CalibrationOnComputerTimeSendsAValidFrame)
{
    MainWindow& window = open(true);
    ASSERT_TRUE(harness.waitForUpdate());
    // On the PC's own time Calibrate sends an uncorrected frame.
    SkinnedButton* calibrate = button(window, "calibrate");
    ASSERT_TRUE(calibrate->isEnabled());
    QTest::mouseClick(calibrate, Qt::LeftButton);
    const auto [frame, missed] = harness.readEmittedFrame();
    EXPECT_LE(missed, 6) << "too few steps were seen on the panel";
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(frame->params.uncorrected);
    EXPECT_EQ(frame->params.zoneIndex, 56);
}

}  // namespace
