// The Setting and Welcome dialogs as assistive technology reads them, in both languages: every
// control with its standard role, its name from the captions and its place in the Tab walk; the
// tabs as page tabs, selected with their page.
#include "SettingsDialogFixture.h"
#include "gui/settings/AddServerDialog.h"
#include "gui/settings/WelcomeDialog.h"
#include "gui/skin/SkinnedTabBar.h"
#include "support/AccessibleTree.h"

#include <QTest>

namespace velunor {
namespace {

using test::ExpectedControl;
using Role = QAccessible::Role;

// The page of each tab, with the buttons the dialog shows under it.
const std::vector<std::vector<ExpectedControl>> kSettingsPages{
    {{"zoneCombo", Role::ComboBox, "Timezone", "时区", true},
     {"dstBox", Role::CheckBox, "DST", "夏令时", true}, {"okButton", Role::Button, "OK", "确定", true},
     {"cancelButton", Role::Button, "Cancel", "取消", true}},
    {{"serverList", Role::List, "NTP Server", "NTP服务器", true},
     {"addButton", Role::Button, "Add", "添加", true}, {"editButton", Role::Button, "Edit", "编辑", true},
     {"deleteButton", Role::Button, "Delete", "删除", true}, {"restoreButton", Role::Button, "Restore", "恢复默认", true}},
    {{"languageCombo", Role::ComboBox, "Language", "语言", true}},
    {{"analogClock", Role::Graphic, "Watch Time", "手表时间", false},
     {"hourEdit", Role::SpinBox, "Hours", "时", true}, {"minuteEdit", Role::SpinBox, "Minutes", "分", true},
     {"secondEdit", Role::SpinBox, "Seconds", "秒", true}, {"calibrateButton", Role::Button, "Adjust Hands", "矫正指针", true}},
};

// These rows hold on each tab, so the test puts them in front of the rows of the current page. The
// "#n" suffix is the zero-based tab index: "tabCtrl#1" is the NTP Server tab, and the test builds
// the same name to look up the selected tab.
const std::vector<ExpectedControl> kSettingsFrame{
    {"settingsDialog", Role::Dialog, "Setting", "设置", false}, {"tabCtrl", Role::PageTabList, "", "", true},
    {"tabCtrl#0", Role::PageTab, "Timezone", "时区", false}, {"tabCtrl#1", Role::PageTab, "NTP Server", "NTP服务器", false},
    {"tabCtrl#2", Role::PageTab, "Language", "语言", false}, {"tabCtrl#3", Role::PageTab, "Adjust Hands", "矫正指针", false},
    {"closeButton", Role::Button, "Close", "关闭", true},
};

// The fixture supplies the temporary profile, the owner window and makeDialog(). These tests read
// the dialog through its accessible tree or interfaces, not through pictures or pixel positions.
class SettingsAccessibility : public test::SettingsDialogFixture {};

// Runs eight comparisons, four pages in each of two languages. Both captions stand in the same
// row, and the flag passed to matchesTable() says which language the dialog was opened in.
TEST_F(SettingsAccessibility, EveryPageInBothLanguagesMatchesItsTable)
{
    for (const Language language : {Language::English, Language::Chinese}) {
        AppSettings settings;
        settings.language = language;
        // The profile must be written before makeDialog(), which loads it once and gives the
        // dialog those values. A language stored later would not reach this dialog.
        store(settings);
        auto dialog = makeDialog();
        // The root row of the frame table is named "settingsDialog", so the dialog has to carry
        // that object name before its tree is read.
        dialog->setObjectName(QStringLiteral("settingsDialog"));
        dialog->show();
        auto* tabs = dialog->findChild<SkinnedTabBar*>("tabCtrl");
        const bool chinese = language == Language::Chinese;
        for (int page = 0; page < int(kSettingsPages.size()); ++page) {
            // selectNeighbour() takes a distance, not an index. From tab 1 to page 2 the step is 2
            // - 1 = 1, and on the first round, with tab 0 current, it is 0.
            tabs->selectNeighbour(page - tabs->currentIndex(), false);
            const auto tree = test::accessibleTree(*dialog);
            // A fresh copy for each page keeps the rows of the previous page out of the
            // comparison.
            std::vector<ExpectedControl> table = kSettingsFrame;
            table.insert(table.end(), kSettingsPages[page].begin(), kSettingsPages[page].end());
            EXPECT_TRUE(test::matchesTable(tree, table, chinese)) << "page " << page << (chinese ? ", Chinese" : "");
            const auto* selected = test::findAccessible(tree, "tabCtrl#" + std::to_string(page));
            ASSERT_NE(selected, nullptr);
            EXPECT_TRUE(selected->state.selected) << page;
        }
        // Rejecting does not emit accepted, the signal on which the fixture hands the settings to
        // its store.
        dialog->reject();
    }
}

// Works the tab bar purely through its accessibility interface, with no mouse or key event, as a
// screen reader would. The page, the selected state and the focus must follow.
TEST_F(SettingsAccessibility, PressingATabShowsItsPage)
{
    auto dialog = makeDialog();
    dialog->show();
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(dialog->findChild<SkinnedTabBar*>("tabCtrl"));
    ASSERT_NE(tabs, nullptr);
    // Child 1 is the second tab, the NTP Server one. Child 0 was selected on opening and has to
    // lose that state after the press.
    QAccessibleInterface* serverTab = tabs->child(1);
    ASSERT_NE(serverTab, nullptr);
    ASSERT_NE(serverTab->actionInterface(), nullptr);
    serverTab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(dialog->findChild<QWidget*>("ntpServerPage")->isVisible());
    EXPECT_TRUE(serverTab->state().selected);
    EXPECT_FALSE(tabs->child(0)->state().selected);

    // Focus on the bar is focus on its selected tab.
    dialog->activateWindow();
    // Qt gives keyboard focus only to a widget in the active window, so setFocus() has to wait for
    // the activation, which may come later from the event loop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->findChild<SkinnedTabBar*>("tabCtrl")->setFocus();
    // This compares pointers, so the bar must return the same interface object for a tab from
    // child() and from focusChild().
    EXPECT_EQ(tabs->focusChild(), serverTab);
}

TEST(WelcomeAccessibility, BothLanguagesMatchTheTable)
{
    const std::vector<ExpectedControl> table{
        {"welcome", Role::Dialog, "Welcome Screen", "欢迎窗口", false}, {"languageCombo", Role::ComboBox, "Language", "语言", true},
        {"zoneCombo", Role::ComboBox, "Timezone", "时区", true}, {"dstBox", Role::CheckBox, "DST", "夏令时", true},
        {"doNotShowBox", Role::CheckBox, "Do not show this window again", "下次不再显示此窗口", true}, {"okButton", Role::Button, "OK", "确定", true},
        {"cancelButton", Role::Button, "Cancel", "取消", true}, {"closeButton", Role::Button, "Close", "关闭", true},
    };
    // Declared before the loop, so it outlives both dialogs that are handed it.
    test::FixedZone zone{480, "China Standard Time"};
    for (const Language language : {Language::English, Language::Chinese}) {
        AppSettings record;
        record.language = language;
        // The dialog receives a pointer to the record. The record is declared first and so
        // destroyed last, which keeps the pointer valid for the dialog's whole life.
        WelcomeDialog dialog(&record, nullptr, zone);
        dialog.setObjectName(QStringLiteral("welcome"));
        dialog.show();
        EXPECT_TRUE(test::matchesTable(test::accessibleTree(dialog), table, language == Language::Chinese));
    }
}

// The editor is shown with show() and not run through ask(), so the test needs no modal answer and
// reads the controls without a server having been passed in.
TEST(ServerEditorAccessibility, BothLanguagesMatchTheTable)
{
    const std::vector<ExpectedControl> table{
        {"serverEditor", Role::Dialog, "Edit NTP Server", "编辑NTP服务器地址", false},
        {"nameEdit", Role::EditableText, "Server name or address:", "服务器名称或地址：", true},
        {"ntsBox", Role::CheckBox, "Authenticated (NTS) time only", "仅接受经NTS认证的时间", true},
        {"okButton", Role::Button, "OK", "确定", true}, {"cancelButton", Role::Button, "Cancel", "取消", true},
        {"closeButton", Role::Button, "Close", "关闭", true},
    };
    for (const Language language : {Language::English, Language::Chinese}) {
        AddServerDialog editor(AddServerDialog::Mode::Edit, language);
        editor.setObjectName(QStringLiteral("serverEditor"));
        editor.show();
        EXPECT_TRUE(test::matchesTable(test::accessibleTree(editor), table, language == Language::Chinese));
    }
}

}  // namespace
}  // namespace velunor
