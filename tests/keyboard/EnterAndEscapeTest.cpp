// Enter gives each dialog's default button, Escape what its Cancel or close cross does; the
// settings dialog is worked through with the keys alone, its modal boxes included.
#include "Keys.h"
#include "settings/SettingsDialogFixture.h"
#include "support/FakePlatform.h"
#include "core/settings/SettingsStore.h"
#include "gui/help/AboutDialog.h"
#include "gui/help/HelpPanelDock.h"
#include "gui/main/CalibrationPrompt.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/skin/SkinnedListBox.h"
#include "gui/skin/SkinnedTabBar.h"

#include <QLineEdit>

namespace velunor {
namespace {

using test::focusName;
using test::tabWalk;
using test::type;

// Sends key presses to the dialogs and checks how each one closes, what stays visible and what
// reaches the ini file. One table of three answers runs over the calibration prompt, the about box
// and the settings dialog; the help panel is opened through its dock. Keys go to whatever holds
// the focus, so a window must be shown and have the keyboard before the first key, and must take
// it back after a modal box closes.
constexpr int kChinaRow = 56;  // what the fixture's zone detects

struct KeyCase {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int result;
};
// Qt gives the keypad's Enter its own key code and it arrives with KeypadModifier, so a handler
// looking for a bare Key_Return would miss it.
const KeyCase kAnswers[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier, QDialog::Accepted},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QDialog::Accepted},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
};

TEST(EnterAndEscape, CalibrationPromptAndAboutBoxAnswerAsTheirButtons)
{
    for (const KeyCase& c : kAnswers) {
        // Both boxes are built anew for each key, so the result of one row cannot pass for that of
        // the next.
        CalibrationPrompt prompt;
        test::showWithTheKeyboard(prompt);
        type(c.key, c.modifiers);
        // A QDialog's result is already 0, the value of Rejected, before anyone answers, so for
        // Escape it is this check that proves the box closed.
        EXPECT_FALSE(prompt.isVisible()) << c.what;
        EXPECT_EQ(prompt.result(), c.result) << c.what;

        AboutDialog about(Language::Chinese);
        test::showWithTheKeyboard(about);
        type(c.key, c.modifiers);
        EXPECT_FALSE(about.isVisible()) << c.what;
        EXPECT_EQ(about.result(), c.result) << c.what;
    }
    // Alt+Enter is another command, never OK.
    CalibrationPrompt prompt;
    test::showWithTheKeyboard(prompt);
    type(Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(prompt.isVisible());
    // Enter on the focused Cancel is Cancel.
    type(Qt::Key_Tab);
    type(Qt::Key_Return);
    EXPECT_EQ(prompt.result(), QDialog::Rejected);
}

TEST(EnterAndEscape, HelpPanelHidesOnEitherAndTheDockKnows)
{
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    owner.setGeometry(40, 30, 650, 630);
    owner.show();
    HelpPanelDock dock(owner, true);
    // One dock serves both keys, so the second round also needs toggle to bring the panel back
    // after Return hid it.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        dock.toggle(Language::English);
        ASSERT_TRUE(test::hasTheKeyboardSoon(*dock.panel()));
        type(key);
        EXPECT_FALSE(dock.panel()->isVisible()) << key;
        EXPECT_FALSE(dock.panel()->isShownRecorded()) << key;
    }
}

// Controls of other types, such as a plain line edit, count as unmarked, and so does null, because
// qobject_cast passes null through.
bool marksTheFocus(const QWidget* control)
{
    if (const auto* button = qobject_cast<const SkinnedButton*>(control))
        return button->isFocusCueShown();
    if (const auto* combo = qobject_cast<const SkinnedComboBox*>(control))
        return combo->isFocusCueShown();
    if (const auto* list = qobject_cast<const SkinnedListBox*>(control))
        return list->isFocusCueShown();
    if (const auto* tabs = qobject_cast<const SkinnedTabBar*>(control))
        return tabs->isFocusCueShown();
    return false;
}

class SettingsByKeyboard : public test::SettingsDialogFixture {
protected:
    // The assertion inside showWithTheKeyboard leaves only that helper, so the dialog is returned
    // even when the keyboard never came; the failure is still recorded.
    std::unique_ptr<SettingsDialog> openDialog()
    {
        auto dialog = makeDialog();
        test::showWithTheKeyboard(*dialog);
        return dialog;
    }
};

TEST_F(SettingsByKeyboard, EnterIsOkEscapeIsCancel)
{
    for (const KeyCase& c : kAnswers) {
        // Accepting writes the file; one left by the keypad Enter row would make the Escape row's
        // check fail.
        std::filesystem::remove(iniPath());
        auto dialog = openDialog();
        type(Qt::Key_Tab);
        type(Qt::Key_Down);  // the next zone
        type(c.key, c.modifiers);
        EXPECT_EQ(dialog->result(), c.result) << c.what;
        EXPECT_EQ(std::filesystem::exists(iniPath()), c.result == QDialog::Accepted) << c.what;
        if (c.result == QDialog::Accepted) {
            // Down moved the zone one row on from the detected 56, so 57 must be stored.
            EXPECT_EQ(storedSettings().zoneRow, kChinaRow + 1) << c.what;
        }
    }
}

TEST_F(SettingsByKeyboard, CtrlTabGoesRoundTheTabsAndEnterOnTheHandPageCalibrates)
{
    auto dialog = openDialog();
    auto* tabs = dialog->findChild<SkinnedTabBar*>("tabCtrl");
    // With the focus off the tab bar, the switches below have to work from inside a page.
    type(Qt::Key_Tab);  // into the zone page
    std::vector<int> shown;
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_PageDown, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)},
          std::pair{Qt::Key_PageUp, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_PageUp, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        type(key, modifiers);
        shown.push_back(tabs->currentIndex());
    }
    // From tab 0, Ctrl+Tab gives 1, Ctrl+PageDown 2, Ctrl+Shift+Tab 1 and Ctrl+PageUp 0; the last
    // Ctrl+PageUp wraps round to 3.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 1, 0, 3}));
    EXPECT_EQ(focusName(), "tabCtrl");
    EXPECT_TRUE(tabs->isFocusCueShown());

    // The hand page has no OK: Enter sends the hands typed, and the dialog stays.
    EXPECT_EQ(tabWalk(1), std::vector<std::string>{"hourEdit"});
    QTest::keyClicks(QApplication::focusWidget(), "03");  // two digits move on to the minutes
    // The focus is looked up afresh for the next digits, so the move to the minutes must be
    // finished first.
    QCoreApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), "25");
    QCoreApplication::processEvents();
    type(Qt::Key_Return);
    // Comparing the whole list demands exactly one frame: 3 and 25 as typed, 0 for the untouched
    // seconds.
    EXPECT_EQ(handFrames_, std::vector<HandPositions>{(HandPositions{3, 25, 0})});
    EXPECT_TRUE(dialog->isVisible());
    type(Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(SettingsByKeyboard, ServerListEditedWithTheKeysAloneModalBoxesIncluded)
{
    auto dialog = openDialog();
    type(Qt::Key_Right);  // the server tab
    EXPECT_EQ(tabWalk(2), (std::vector<std::string>{"serverList", "addButton"}));
    // Set up before Space presses Add, because the modal editor holds that key press until it is
    // answered.
    test::answerNextModalWithKeys([](QWidget&) {
        QTest::keyClicks(QApplication::focusWidget(), "time.example");
        type(Qt::Key_Return);
    });
    type(Qt::Key_Space);
    test::keyboardBackTo(*dialog);
    auto* list = dialog->findChild<SkinnedListBox*>("serverList");
    // Fatal, because row 1 is read below and must still exist once row 0 is deleted.
    ASSERT_GT(list->count(), 1);
    EXPECT_EQ(list->item(list->count() - 1)->text(), "time.example");
    EXPECT_EQ(focusName(), "addButton");  // back where it was when the editor closed

    // The first server goes: the list is walked to it, Delete is answered with Enter (Yes).
    type(Qt::Key_Backtab, Qt::ShiftModifier);
    type(Qt::Key_Home);
    EXPECT_TRUE(list->isFocusCueShown());
    tabWalk(3);
    EXPECT_EQ(focusName(), "deleteButton");
    // The text is taken while the row is still at index 1; after the deletion it must be found at
    // index 0.
    const QString second = list->item(1)->text();
    test::answerNextModalWithKeys([](QWidget&) { type(Qt::Key_Return); });
    // Enter on the focused Delete presses that button, not the default OK, which would close the
    // dialog.
    type(Qt::Key_Return);
    test::keyboardBackTo(*dialog);
    EXPECT_EQ(list->item(0)->text(), second);

    type(Qt::Key_Escape);  // Cancel: nothing of it is kept
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(storedSettings().defaultServers);
}

TEST_F(SettingsByKeyboard, ATabSwitchByMouseMarksNoControl)
{
    auto dialog = openDialog();
    auto* tabs = dialog->findChild<SkinnedTabBar*>("tabCtrl");
    test::click(tabs, tabs->tabRect(SettingsDialog::kTabAdjustHands).center());
    // Puts the focus inside the page, so the next click switches tabs while a control of the page
    // being left holds it.
    test::click(dialog->findChild<QLineEdit*>("hourEdit"));
    test::click(tabs, tabs->tabRect(SettingsDialog::kTabTimezone).center());
    test::click(tabs, tabs->tabRect(SettingsDialog::kTabAdjustHands).center());
    test::click(dialog->findChild<QWidget*>("adjustHandsPage"), QPoint(150, 150));  // the page's free area
    test::click(tabs, tabs->tabRect(SettingsDialog::kTabNTPServer).center());
    EXPECT_EQ(focusName(), "tabCtrl");
    // The search is recursive, so it covers the tab bar that now has the focus and the controls on
    // the hidden pages.
    for (const QWidget* control : dialog->findChildren<QWidget*>())
        EXPECT_FALSE(marksTheFocus(control)) << control->objectName().toStdString();
}

}  // namespace
}  // namespace velunor
