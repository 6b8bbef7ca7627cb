// The main window's commands from the keyboard, through the application's own key handling (the
// keys reach the window as the window system hands them over), their tooltips in both languages,
// and the release of an Enter that closed a dialog.
#include "mainwindow/MainWindowHarness.h"
#include "gui/help/AboutDialog.h"
#include "gui/help/HelpPanel.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/skin/SkinnedButton.h"
#include "support/EventLoop.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace velunor::test {
namespace {

// A key as the window system gives it: the press to the window that has the keyboard, the
// release to the one that has it then (none once the window that had it closed).
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow* focus = QGuiApplication::focusWindow();
    ASSERT_NE(focus, nullptr) << "no window has the keyboard";
    QTest::keyPress(focus, key, modifiers);
}
void release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWindow* focus = QGuiApplication::focusWindow())
        QTest::keyRelease(focus, key, modifiers);
}

// Closes the next modal window of this class once it shows.
void closeNextModal(const char* className)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, className] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->inherits(className))
            return;
        qobject_cast<QDialog*>(modal)->reject();
        poll->deleteLater();
    });
    poll->start();
}

struct MainWindowKeysTest : testing::Test {
    MainWindowHarness harness;
    void SetUp() override { harness.writeProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", "bDST=0"}); }

    MainWindow& openOnPcTime() { return harness.openOnPcTime(); }
    static void activate(MainWindow& window)
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    static QAction* action(MainWindow& window, const char* name)
    {
        return window.findChild<QAction*>(QLatin1String(name));
    }
};

struct KeyCase {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* action;
};

TEST_F(MainWindowKeysTest, EachKeyGivesItsCommand)
{
    const KeyCase cases[] = {
        {"F5", Qt::Key_F5, Qt::NoModifier, "updateAction"},
        {"Ctrl+R", Qt::Key_R, Qt::ControlModifier, "updateAction"},
        {"Ctrl+,", Qt::Key_Comma, Qt::ControlModifier, "settingAction"},
        {"F1", Qt::Key_F1, Qt::NoModifier, "helpAction"},
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, "minimizeAction"},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "closeAction"},
    };
    MainWindow& window = openOnPcTime();
    QSignalSpy frames(&window, &MainWindow::emissionStarted);
    for (const KeyCase& c : cases) {
        activate(window);
        QSignalSpy triggered(action(window, c.action), &QAction::triggered);
        if (c.action == std::string("updateAction"))
            harness.answerPrompt(true);  // offline, the update fails and asks
        if (c.action == std::string("settingAction"))
            closeNextModal("velunor::SettingsDialog");
        press(c.key, c.modifiers);
        release(c.key, c.modifiers);
        EXPECT_EQ(triggered.count(), 1) << c.what;
        const std::string name = c.action;
        if (name == "updateAction") {
            EXPECT_TRUE(harness.waitForUpdate()) << c.what;
        } else if (name == "helpAction") {
            ASSERT_NE(window.helpDock().panel(), nullptr);
            EXPECT_TRUE(window.helpDock().panel()->isVisible());
        } else if (name == "minimizeAction") {
            EXPECT_TRUE(window.isMinimized());
            window.showNormal();
        }
    }
    EXPECT_TRUE(window.isHidden());  // Escape closed it
    EXPECT_EQ(frames.count(), 0);
}

TEST_F(MainWindowKeysTest, TooltipsNameTheCommandAndItsKeyInTheWindowsLanguage)
{
    harness.answerPrompt(false);
    MainWindow& window = harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());
    const auto tips = [&window] {
        std::vector<std::string> shown;
        for (const char* name : {"update", "setting", "help", "minimize", "close"})
            shown.push_back(window.findChild<SkinnedButton*>(QLatin1String(name))->toolTip().toStdString());
        return shown;
    };
    EXPECT_EQ(tips(), (std::vector<std::string>{"Update (F5)", "Setting (Ctrl+,)", "Help (F1)", "Minimize (Ctrl+M)",
                                                "Close (Esc)"}));
    harness.writeProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", "nSelLanguageIndex=1"});
    harness.settings().load();
    window.session().applySettings();
    EXPECT_EQ(tips(), (std::vector<std::string>{"更新 (F5)", "设置 (Ctrl+,)", "帮助 (F1)", "最小化 (Ctrl+M)",
                                                "关闭 (Esc)"}));
}

// The worst case: the dialog's Enter is pressed, the window behind gets the keyboard back and
// can calibrate, and only then is the key let go.
TEST_F(MainWindowKeysTest, TheReleaseOfAnEnterThatClosedAPromptOrTheAboutBoxStartsNoFrame)
{
    MainWindow& window = openOnPcTime();
    QAction* calibrate = action(window, "calibrateAction");
    QSignalSpy frames(&window, &MainWindow::emissionStarted);
    const auto enterLetGoInTheWindow = [&](QWidget& dialog) {
        dialog.activateWindow();  // as a window manager does (the offscreen platform does not)
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The prompt is deleted once it closes: only a guard may look at it afterwards.
        const QPointer<QWidget> closing(&dialog);
        press(Qt::Key_Return);
        EXPECT_TRUE(closing.isNull() || !closing->isVisible());
        activate(window);
        EXPECT_TRUE(processEventsUntil([&] { return calibrate->isEnabled(); }));
        release(Qt::Key_Return);
        processEventsFor(100);
    };

    bool promptAccepted = false;
    harness.answerPromptWith([&](CalibrationPrompt& prompt) {
        QObject::connect(&prompt, &QDialog::accepted, [&] { promptAccepted = true; });
        // From the window's event, not the prompt's own: Enter closes the prompt, which is then deleted.
        QTimer::singleShot(0, &window, [&, prompt = QPointer<QWidget>(&prompt)] {
            if (prompt)
                enterLetGoInTheWindow(*prompt);
        });
    });
    activate(window);
    press(Qt::Key_F5);
    release(Qt::Key_F5);
    ASSERT_TRUE(harness.waitForUpdate());
    EXPECT_TRUE(promptAccepted);
    EXPECT_EQ(frames.count(), 0) << "the prompt's Enter";

    // The About box, from the right-click menu, chosen with the keys.
    bool aboutShown = false;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QTimer::singleShot(50, [&] {
            auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(about, nullptr);
            aboutShown = true;
            enterLetGoInTheWindow(*about);
        });
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(300, 20), window.mapToGlobal(QPoint(300, 20)));
    QApplication::sendEvent(&window, &rightClick);
    EXPECT_TRUE(aboutShown);
    EXPECT_EQ(frames.count(), 0) << "the About box's Enter";

    // A press in the window itself calibrates, once.
    activate(window);
    press(Qt::Key_Return);
    release(Qt::Key_Return);
    EXPECT_EQ(frames.count(), 1);
}

}  // namespace
}  // namespace velunor::test
