// The main window and the calibration prompt as assistive technology reads them, in both
// languages: the commands as focusable buttons named by their captions, in reading order; the
// readout's status, date, time and weekday as texts that tell when they change; the prompt's
// question readable.
#include "mainwindow/MainWindowHarness.h"
#include "gui/main/CalibrationPrompt.h"
#include "gui/skin/SkinnedButton.h"
#include "support/AccessibleEvents.h"
#include "support/AccessibleTree.h"

#include <QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>


using namespace velunor;
using namespace velunor::test;

namespace {

using Role = QAccessible::Role;

// Each row gives the object name, role, English name, Chinese name and whether the control takes
// the focus. The time and date rows hold placeholders, so the table fits only a window whose clock
// has not been started.
const std::vector<ExpectedControl> kMainWindow{
    {"mainWindow", Role::Window, "ORVEL", "ORVEL", false}, {"calibrate", Role::Button, "Calibrate", "校时", true},
    {"update", Role::Button, "Update", "更新", true}, {"help", Role::Button, "Help", "帮助", true},
    {"setting", Role::Button, "Setting", "设置", true}, {"minimize", Role::Button, "Minimize", "最小化", true},
    {"close", Role::Button, "Close", "关闭", true}, {"progress", Role::ProgressBar, "Update progress", "更新进度", false},
    {"analogClock", Role::Graphic, "Clock", "时钟", false}, {"signalArea", Role::Animation, "Calibration Zone", "校时区域", false},
    {"timeText", Role::StaticText, "--:--:--", "--:--:--", false}, {"dateText", Role::StaticText, "----------", "----------", false},
};

// GoogleTest builds a new fixture for each test, so each one gets a temporary folder and a prompt
// answer of its own.
struct MainWindowAccessibility : testing::Test {
    MainWindowHarness harness;
};

}  // namespace

TEST_F(MainWindowAccessibility, BothLanguagesMatchTheTableWithoutStraySpaces)
{
    for (const Language language : {Language::English, Language::Chinese}) {
        const bool chinese = language == Language::Chinese;
        harness.writeProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", chinese ? "nSelLanguageIndex=1" : "nSelLanguageIndex=0"});
        // Cancel keeps the clock from starting on the PC's time. With OK the time and date would
        // replace the dashes that the table expects.
        harness.answerPrompt(false);
        MainWindow& window = harness.open(offline());
        ASSERT_TRUE(harness.waitForUpdate());
        EXPECT_TRUE(matchesTable(accessibleTree(window), kMainWindow, chinese)) << (chinese ? "Chinese" : "English");
        harness.close();
    }
}

TEST_F(MainWindowAccessibility, TabWalksTheCommandsInReadingOrder)
{
    harness.writeProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56"});
    harness.answerPrompt(true);
    MainWindow& window = harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());
    window.findChild<SkinnedButton*>("calibrate")->setFocus(Qt::TabFocusReason);
    std::vector<std::string> walk;
    // The name is noted before Tab is pressed, so the six rounds record the starting button and
    // the five after it. The sixth Tab leaves "close" and must wrap round to "calibrate", which
    // the last check confirms.
    for (int i = 0; i < 6; ++i) {
        walk.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"calibrate", "update", "help", "setting", "minimize", "close"}));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "calibrate");
}

TEST_F(MainWindowAccessibility, TheReadoutTellsItsTextsAndTheirChanges)
{
    AccessibleEventRecorder events;
    harness.writeProfile({"bWelcomeScreen=0", "nSelTimeZoneIndex=56", "nSelLanguageIndex=1"});
    harness.answerPrompt(true);
    MainWindow& window = harness.open(offline());
    ASSERT_TRUE(harness.waitForUpdate());
    // Opening the window and ending the update may change the texts too. Clearing here leaves only
    // the events of the running clock for the check at the end.
    AccessibleEventRecorder::clear();
    MainWindowHarness::pump(1200);  // the clock runs on the PC's time: a new second at least

    // The tree is taken first and the readout's texts are read straight after it, with no pumping
    // in between, so that a tick does not set the two apart.
    const auto tree = accessibleTree(window);
    const TimeReadout& readout = window.readout();
    for (const auto& [id, text] : {std::pair{"timeText", readout.timeText()}, std::pair{"dateText", readout.dateText()},
                                   std::pair{"weekdayText", readout.weekdayText()}}) {
        const AccessibleNode* node = findAccessible(tree, id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_EQ(node->name, text) << id;
        // The placeholders begin with '-', as in "--:--:--", so this tells a real text from one
        // that was never filled in.
        EXPECT_FALSE(text.empty() || text.front() == '-') << id;
    }
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the name begins with these characters.
    EXPECT_EQ(findAccessible(tree, "weekdayText")->name.rfind("星期", 0), 0u);
    EXPECT_EQ(findAccessible(tree, "statusText")->name, "本机时间");
    EXPECT_TRUE(AccessibleEventRecorder::saw(QAccessible::NameChanged, "timeText"));
}

// The prompt is built here without a window or harness, so no answer is armed for it and it stays
// open until reject().
TEST(CalibrationPromptAccessibility, ItsQuestionAndButtonsAreReadInBothLanguages)
{
    const std::vector<ExpectedControl> table{
        {"calibrationPrompt", Role::Dialog, "Prompt", "警示", false},
        {"question", Role::StaticText, "Fail to connect to server. Do you want to calibrate with computer's time?",
         "无法连接服务器，是否用本机时间校时?", false},
        {"ok", Role::Button, "OK", "确定", true}, {"cancel", Role::Button, "Cancel", "取消", true},
        {"close", Role::Button, "Close", "关闭", true},
    };
    for (const Language language : {Language::English, Language::Chinese}) {
        CalibrationPrompt prompt;
        prompt.setLanguage(language);
        // show() returns at once, unlike exec(), so the tree can be read while the prompt is on
        // the screen.
        prompt.show();
        EXPECT_TRUE(matchesTable(accessibleTree(prompt), table, language == Language::Chinese));
        prompt.reject();
    }
}
