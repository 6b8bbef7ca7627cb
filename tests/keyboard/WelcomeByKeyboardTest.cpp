// The first start finished with the keyboard alone: the welcome dialog runs as the program runs
// it, the keys choose the language, the zone and both boxes, and what lands in the profile is
// what the same choices by mouse store.
#include "Keys.h"
#include "settings/SettingsTestSupport.h"
#include "support/FakePlatform.h"
#include "core/settings/SettingsStore.h"
#include "gui/settings/WelcomeDialog.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"

#include <QAbstractItemView>

#include <functional>

namespace velunor {
namespace {

using test::focusName;
using test::type;

constexpr int kChinaRow = 56;  // what the fixed zone below detects
constexpr int kChosenRow = kChinaRow - 3;

class WelcomeByKeyboard : public test::TempProfileTest {
protected:
    // Runs the dialog on the profile at `profile` as the program's start does, with `user` acting
    // while it is up; returns what the store holds afterwards, read back from the file.
    AppSettings runFirstStart(const std::filesystem::path& profile, std::function<void(WelcomeDialog&)> user)
    {
        SettingsStore store(profile);
        store.load();
        AppSettings chosen = store.values();
        WelcomeDialog welcome(&chosen, nullptr, zone_);
        test::answerNextModalWithKeys([&](QWidget&) { user(welcome); });
        result_ = welcome.exec();
        if (result_ == QDialog::Accepted)
            store.replace(chosen);
        return test::storedSettings(profile);
    }

    test::FixedZone zone_{480, "China Standard Time"};
    int result_ = -1;
};

TEST_F(WelcomeByKeyboard, KeysAloneFinishItAndStoreWhatTheMouseWould)
{
    std::vector<std::string> visited;
    const AppSettings byKeys = runFirstStart(iniPath(), [&](WelcomeDialog& welcome) {
        visited.push_back(focusName());
        type(Qt::Key_Down);  // English -> 简体中文, re-skinned at once
        EXPECT_EQ(welcome.language(), Language::Chinese);
        type(Qt::Key_Tab);
        visited.push_back(focusName());
        type(Qt::Key_Space);  // opens the zone list
        auto* zones = welcome.findChild<SkinnedComboBox*>("zoneCombo");
        EXPECT_TRUE(zones->view()->isVisible());
        for (int step = 0; step < 3; ++step)
            type(Qt::Key_Up);
        type(Qt::Key_Return);  // chooses, the list closes, the dialog stays
        EXPECT_FALSE(zones->view()->isVisible());
        EXPECT_TRUE(welcome.isVisible());
        type(Qt::Key_Tab);
        visited.push_back(focusName());
        type(Qt::Key_Space);  // daylight saving
        type(Qt::Key_Tab);
        visited.push_back(focusName());
        type(Qt::Key_Space);  // do not show again
        type(Qt::Key_Return);  // from a check box: the default button, OK
    });
    EXPECT_EQ(result_, QDialog::Accepted);
    EXPECT_EQ(visited, (std::vector<std::string>{"languageCombo", "zoneCombo", "dstBox", "doNotShowBox"}));

    const AppSettings byMouse =
        runFirstStart(iniPath().parent_path() / "ByMouse.ini", [](WelcomeDialog& welcome) {
            test::pickComboItem(welcome.findChild<SkinnedComboBox*>("languageCombo"), 1);
            test::pickComboItem(welcome.findChild<SkinnedComboBox*>("zoneCombo"), kChosenRow);
            test::click(welcome.findChild<SkinnedButton*>("dstBox"));
            test::click(welcome.findChild<SkinnedButton*>("doNotShowBox"));
            test::click(welcome.findChild<SkinnedButton*>("okButton"));
        });
    EXPECT_EQ(byKeys, byMouse);
    EXPECT_EQ(byKeys.language, Language::Chinese);
    EXPECT_EQ(byKeys.zoneRow, kChosenRow);
    EXPECT_FALSE(byKeys.zoneUnset);
    EXPECT_TRUE(byKeys.dst);
    EXPECT_FALSE(byKeys.showWelcome);
}

TEST_F(WelcomeByKeyboard, TabToOkAndSpaceAcceptsTheChoicesShown)
{
    const AppSettings stored = runFirstStart(iniPath(), [](WelcomeDialog&) {
        for (int press = 0; press < 4; ++press)
            type(Qt::Key_Tab);
        EXPECT_EQ(focusName(), "okButton");
        type(Qt::Key_Space);
    });
    EXPECT_EQ(result_, QDialog::Accepted);
    EXPECT_EQ(stored.language, Language::English);
    EXPECT_EQ(stored.zoneRow, kChinaRow);
    EXPECT_TRUE(stored.showWelcome);
}

// Escape is Cancel, and Enter on the focused Cancel or close cross is that button, not OK.
TEST_F(WelcomeByKeyboard, EscapeOrEnterOnCancelOrTheCrossStoresNothing)
{
    struct Case {
        const char* what;
        int tabs;
        Qt::Key key;
    };
    for (const Case& c : {Case{"Escape", 0, Qt::Key_Escape}, Case{"Enter on Cancel", 5, Qt::Key_Return},
                          Case{"Enter on the cross", 6, Qt::Key_Enter}}) {
        const AppSettings stored = runFirstStart(iniPath(), [&](WelcomeDialog&) {
            type(Qt::Key_Down);
            for (int press = 0; press < c.tabs; ++press)
                type(Qt::Key_Tab);
            type(c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        EXPECT_EQ(result_, QDialog::Rejected) << c.what;
        EXPECT_FALSE(std::filesystem::exists(iniPath())) << c.what;
        EXPECT_EQ(stored, AppSettings{}) << c.what;
    }
}

}  // namespace
}  // namespace velunor
