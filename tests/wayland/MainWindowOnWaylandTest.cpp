// The main window as a native Wayland client of a real (headless) compositor: the help panel
// becomes part of its surface, the shadow is painted into it, its dialogs are transient for it,
// and a calibration runs.
#include "mainwindow/MainWindowHarness.h"
#include "gui/help/HelpPanel.h"
#include "gui/main/SignalPanel.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedMessageBox.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

using namespace velunor;
using namespace velunor::test;

namespace {

constexpr int kPictureWidth = 650;
constexpr int kPictureHeight = 630;
constexpr int kShadowOffset = 8;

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
};

TEST_F(MainWindowOnWayland, RunsAsAWaylandClientThatCannotPlaceItsWindows)
{
    EXPECT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    EXPECT_FALSE(programPlacesWindows());
}

TEST_F(MainWindowOnWayland, HelpPanelIsAttachedAtTheRightAndTheShadowIsPaintedBelowBoth)
{
    MainWindow& window = open();
    EXPECT_EQ(window.size(), QSize(kPictureWidth + kShadowOffset, kPictureHeight + kShadowOffset));

    QTest::mouseClick(button(window, "help"), Qt::LeftButton);
    auto* panel = window.findChild<HelpPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isWindow()) << "a window of its own would be placed by the compositor";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(kPictureWidth, 0));
    EXPECT_EQ(window.width(), kPictureWidth + panel->width() + kShadowOffset);

    // The pointer reaches the picture and the panel, not the shadow or the rounded corners.
    const QRegion input = window.windowHandle()->mask();
    EXPECT_TRUE(input.contains(QPoint(kPictureWidth / 2, kPictureHeight / 2)));
    EXPECT_TRUE(input.contains(panel->geometry().center()));
    EXPECT_FALSE(input.contains(QPoint(0, 0)));
    EXPECT_FALSE(input.contains(QPoint(kPictureWidth / 2, kPictureHeight + kShadowOffset / 2)));

    // What the window paints over a clear surface, as the compositor gets it.
    QImage surface(window.size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    window.render(&surface, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(surface.pixel(0, 0)), 0) << "rounded corner";
    EXPECT_EQ(qAlpha(surface.pixel(2, kPictureHeight + 4)), 0) << "left of the shadow";
    const int underPicture = qAlpha(surface.pixel(kPictureWidth / 2, kPictureHeight + 2));
    const int underPanel = qAlpha(surface.pixel(panel->geometry().center().x(), panel->height() + 2));
    EXPECT_GT(underPicture, 0);
    EXPECT_LT(underPicture, 255);
    EXPECT_GT(underPanel, 0);
    EXPECT_EQ(surface.pixel(panel->geometry().center()), panel->grab().toImage().pixel(panel->rect().center()));

    // The close cross hides the panel, and the surface shrinks back.
    QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(window.width(), kPictureWidth + kShadowOffset);
    EXPECT_FALSE(window.windowHandle()->mask().contains(QPoint(kPictureWidth + 20, 20)));
    harness.waitForUpdate();
}

// The attached panel is part of the window, yet its keys are its own: Escape closes the panel,
// as it does where the panel is a window of its own, and not the program.
TEST_F(MainWindowOnWayland, EscapeInTheAttachedHelpPanelClosesThePanelNotTheProgram)
{
    MainWindow& window = open();
    QTest::mouseClick(button(window, "help"), Qt::LeftButton);
    auto* panel = window.findChild<HelpPanel*>();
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
