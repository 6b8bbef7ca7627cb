// Tab walks every control of every dialog in the order the eye reads it (top to bottom, left to
// right, a title strip's close cross last), Shift+Tab the other way; each dialog opens with the
// focus on its first control.
#include "Keys.h"
#include "settings/SettingsTestSupport.h"
#include "support/FakePlatform.h"
#include "gui/help/AboutDialog.h"
#include "gui/help/HelpPanel.h"
#include "gui/main/CalibrationPrompt.h"
#include "gui/settings/AddServerDialog.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/settings/WelcomeDialog.h"
#include "gui/skin/SkinnedMessageBox.h"

#include <functional>
#include <memory>

namespace velunor {
namespace {

using test::focusName;
using test::tabWalk;
using test::type;
using Names = std::vector<std::string>;

// Walks the whole round forwards from the opening focus and back again.
void expectRound(const Names& round)
{
    ASSERT_FALSE(round.empty());
    EXPECT_EQ(focusName(), round.front());
    Names forwards(round.begin() + 1, round.end());
    forwards.push_back(round.front());
    EXPECT_EQ(tabWalk(int(round.size())), forwards);
    Names backwards(round.rbegin(), round.rend());
    EXPECT_EQ(tabWalk(int(round.size()), true), backwards);
}

class TabOrder : public test::TempProfileTest {
protected:
    test::FixedZone zone_{480, "China Standard Time"};
};

TEST_F(TabOrder, WelcomeDialog)
{
    AppSettings record;
    WelcomeDialog dialog(&record, nullptr, zone_);
    test::showWithTheKeyboard(dialog);
    expectRound({"languageCombo", "zoneCombo", "dstBox", "doNotShowBox", "okButton", "cancelButton", "closeButton"});
}

TEST_F(TabOrder, EachTabOfTheSettingsDialogWalksItsOwnPage)
{
    QWidget owner;
    owner.setGeometry(100, 120, 650, 630);
    SettingsDialog dialog(AppSettings{}, &owner, zone_);
    test::showWithTheKeyboard(dialog);
    const Names rounds[] = {
        {"tabCtrl", "zoneCombo", "dstBox", "okButton", "cancelButton", "closeButton"},
        {"tabCtrl", "serverList", "addButton", "editButton", "deleteButton", "restoreButton", "okButton",
         "cancelButton", "closeButton"},
        {"tabCtrl", "languageCombo", "okButton", "cancelButton", "closeButton"},
        {"tabCtrl", "hourEdit", "minuteEdit", "secondEdit", "calibrateButton", "closeButton"},
    };
    for (const Names& round : rounds) {
        SCOPED_TRACE(round[1]);
        expectRound(round);
        type(Qt::Key_Right);  // the tabs hold the focus again: on to the next page
    }
}

TEST_F(TabOrder, CalibrationPromptAboutBoxAndHelpPanel)
{
    CalibrationPrompt prompt;
    test::showWithTheKeyboard(prompt);
    expectRound({"ok", "cancel", "close"});
    prompt.reject();

    AboutDialog about(Language::English);
    test::showWithTheKeyboard(about);
    expectRound({"aboutOkButton"});
    about.reject();

    QWidget owner;
    owner.setGeometry(40, 30, 650, 630);
    HelpPanel panel(Language::English, &owner);
    test::showWithTheKeyboard(panel);
    expectRound({"helpCloseButton"});  // its link is never shown
}

// The question box and the server editor run modally; the walk is taken while they are up.
TEST_F(TabOrder, MessageBoxAndServerEditor)
{
    SkinnedMessageBox box;
    test::answerNextModalWithKeys([](QWidget&) {
        expectRound({"ok", "cancel", "close"});
        type(Qt::Key_Escape);
    });
    box.showMessage("Are you sure you want to delete?", "Confirm detele", MessageButtons::YesNo, Language::English);

    AddServerDialog editor(AddServerDialog::Mode::Add, Language::English);
    test::answerNextModalWithKeys([](QWidget&) {
        expectRound({"nameEdit", "ntsBox", "okButton", "cancelButton", "closeButton"});
        type(Qt::Key_Escape);
    });
    EXPECT_FALSE(editor.ask());
}

}  // namespace
}  // namespace velunor
