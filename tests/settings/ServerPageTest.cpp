// The server page: what it shows for a record, and what add, Edit, Delete, Restore and OK do.
#include "SettingsTestSupport.h"
#include "core/settings/NtpServerInfo.h"
#include "core/settings/NtpServerList.h"
#include "core/settings/SettingsStore.h"
#include "gui/skin/ArmedAnswer.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedMessageBox.h"
#include "gui/skin/SkinnedListBox.h"
#include "gui/settings/ServerPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velunor {
namespace {

using Lines = std::vector<std::string>;
using test::answerNextModal;
using test::click;

// Drives the page the way the dialog would: a record goes in, clicks change the page,
// collectSettings puts the result back in the record. The page itself does not write the profile,
// so tests that check what is saved pass the record to a SettingsStore and read the profile again.
class ServerPageTest : public test::TempProfileTest {
protected:
    // settings_ owns the record before its address is passed on, because the page goes on using
    // that address after this returns.
    void open(AppSettings record)
    {
        settings_ = std::move(record);
        page_.showSettings(&settings_);
        page_.applyLanguage(settings_.language);
        page_.show();
    }
    // With defaultServers left on, the page would show the default table and the text would go
    // unseen. The record's other fields keep their initial values, the language included.
    void openUserList(const std::string& text, int selected)
    {
        AppSettings record;
        record.defaultServers = false;
        record.userServers = text;
        record.serverIndex = selected;
        open(record);
    }

    SkinnedListBox* list() { return page_.findChild<SkinnedListBox*>("serverList"); }
    // Reads the rows as displayed, so a line marked NTS comes back as its name followed by "
    // (NTS)" and not in its stored form.
    Lines shown()
    {
        Lines lines;
        for (int i = 0; i < list()->count(); ++i)
            lines.push_back(list()->item(i)->text().toStdString());
        return lines;
    }
    int selectedLine()
    {
        const QListWidgetItem* item = list()->currentItem();
        return item && item->isSelected() ? list()->row(item) : -1;
    }
    void selectLine(int line) { click(list()->viewport(), list()->visualItemRect(list()->item(line)).center()); }

    // Clicks a button that opens the server editor and types `name` into it, then OK.
    void clickAndEnter(const char* button, const QString& name)
    {
        // Arming comes before the click because the click opens a modal editor and does not return
        // until the armed answer has closed it.
        answerNextModal([name](QWidget* editor) {
            editor->findChild<QLineEdit*>("nameEdit")->setText(name);
            click(editor->findChild<QPushButton*>("okButton"));
        });
        click(page_.findChild<SkinnedButton*>(button));
    }
    // Clicks Delete and answers the question with its first (Yes) or second (No) button; gives
    // the question's caption and text.
    std::pair<QString, QString> deleteAnswering(bool yes)
    {
        std::pair<QString, QString> question;
        // The answer is armed for this one box type. It records the question first and clicks
        // after, since the click closes the box.
        ArmedAnswer<SkinnedMessageBox>::arm([yes, &question](SkinnedMessageBox& box) {
            question = {box.windowTitle(), box.findChild<QLabel*>("text")->text()};
            const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
            for (QPushButton* button : buttons) {
                if (button->text() == (yes ? "Yes" : "No") || button->text() == (yes ? "确定" : "取消"))
                    click(button);
            }
        });
        click(page_.findChild<SkinnedButton*>("deleteButton"));
        // The answer refers to the local `question`. Putting an empty one in its place keeps it
        // from being called after this function has returned, in case no box took it.
        ArmedAnswer<SkinnedMessageBox>::arm({});
        return question;
    }

    // The order matters: page_ points at settings_, and members are destroyed in reverse order, so
    // the page goes first.
    AppSettings settings_;
    ServerPage page_;
};

Lines defaultNames()
{
    Lines names;
    for (const NtpServerInfo& row : defaultServerTable())
        names.emplace_back(row.server);
    return names;
}

TEST_F(ServerPageTest, DefaultTableIsShownWhileFlagSet)
{
    AppSettings record;
    record.defaultServers = true;
    record.userServers = "mine.example";  // ignored while the default table applies
    record.serverIndex = 4;
    open(record);
    EXPECT_EQ(shown(), defaultNames());
    EXPECT_EQ(selectedLine(), 4);
    EXPECT_TRUE(settings_.defaultServers);
}

TEST_F(ServerPageTest, UserListSkipsEmptyPiecesAndPicksStoredLine)
{
    struct Case {
        std::string text;
        int storedIndex;
        Lines shown;
        int selected;
    };
    // An index refers to the lines that remain after empty pieces are dropped. Index 3 is one past
    // the end of a;b;c and becomes 0; -1 stays unselected. A text of separators alone gives one
    // line, the last-resort server, and the stored 2 becomes 0.
    const Case cases[] = {
        {";;a;;b;", 1, {"a", "b"}, 1},
        {"a;b;c", -1, {"a", "b", "c"}, -1},
        {"a;b;c", 3, {"a", "b", "c"}, 0},
        {"a;A", 0, {"a", "A"}, 0},  // duplicates from the profile are not filtered
        {";;;", 2, {lastResortServer()}, 0},
    };
    for (const Case& c : cases) {
        openUserList(c.text, c.storedIndex);
        EXPECT_EQ(shown(), c.shown) << c.text;
        EXPECT_EQ(selectedLine(), c.selected) << c.text;
        EXPECT_FALSE(settings_.defaultServers);
    }
}

TEST_F(ServerPageTest, AddingANameThatDiffersOnlyInCaseSelectsTheListedLine)
{
    AppSettings record;
    record.serverIndex = 0;
    open(record);
    const std::string listed = defaultNames()[5];
    clickAndEnter("addButton", QString::fromStdString(listed).toUpper());
    EXPECT_EQ(shown(), defaultNames());
    EXPECT_EQ(selectedLine(), 5);
    // Selecting an existing line is not a change, so the default flag survives.
    EXPECT_TRUE(settings_.defaultServers);
}

TEST_F(ServerPageTest, AddingANewNameMakesTheListTheUsersOwn)
{
    AppSettings record;
    open(record);
    clickAndEnter("addButton", "clock.example");
    const Lines listed = shown();
    ASSERT_EQ(listed.size(), defaultNames().size() + 1);
    EXPECT_EQ(listed.back(), "clock.example");
    EXPECT_EQ(selectedLine(), static_cast<int>(listed.size()) - 1);
    EXPECT_FALSE(settings_.defaultServers);
}

TEST_F(ServerPageTest, EditingToAnotherLinesNameSelectsItAndKeepsTheEditedLine)
{
    openUserList("a.example;b.example;c.example", 0);
    clickAndEnter("editButton", "C.EXAMPLE");
    EXPECT_EQ(shown(), (Lines{"a.example", "b.example", "c.example"}));
    EXPECT_EQ(selectedLine(), 2);
}

TEST_F(ServerPageTest, EditingReplacesTheLineInPlace)
{
    AppSettings record;
    record.serverIndex = 1;
    open(record);
    clickAndEnter("editButton", "near.example");
    Lines expected = defaultNames();
    expected[1] = "near.example";
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(selectedLine(), 1);
    // One replaced row is enough to turn the default table into a user list.
    EXPECT_FALSE(settings_.defaultServers);
}

// The editor shows a line's NTS mark and sets or clears it; the list shows it after the name,
// and the profile keeps it through a save and a read.
TEST_F(ServerPageTest, TheNtsMarkIsShownEditedAndStored)
{
    openUserList("a.example;nts b.example", 1);
    EXPECT_EQ(shown(), (Lines{"a.example", "b.example  (NTS)"}));
    // Opens the editor on a line, sets the mark and gives back how the box stood before. The
    // references in the answer stay valid because it runs during the click below, while these
    // locals exist.
    const auto editMark = [this](int line, bool nts) {
        selectLine(line);
        bool shownChecked = false;
        answerNextModal([&](QWidget* editor) {
            auto* box = editor->findChild<QCheckBox*>("ntsBox");
            shownChecked = box->isChecked();
            box->setChecked(nts);
            click(editor->findChild<QPushButton*>("okButton"));
        });
        click(page_.findChild<SkinnedButton*>("editButton"));
        return shownChecked;
    };
    EXPECT_TRUE(editMark(1, false));
    EXPECT_FALSE(editMark(0, true));
    EXPECT_EQ(shown(), (Lines{"a.example  (NTS)", "b.example"}));

    page_.collectSettings();
    // In the record the mark is a prefix, "nts ", whereas the list puts it behind the name.
    EXPECT_EQ(settings_.userServers, "nts a.example;b.example");
    SettingsStore store(iniPath());
    store.replace(settings_, page_.restored());
    EXPECT_EQ(storedSettings().userServers, "nts a.example;b.example");
}

TEST_F(ServerPageTest, EditWithoutSelectionOpensNothing)
{
    openUserList("a;b", -1);
    // No answer is armed, so the click must return by itself without a modal window.
    click(page_.findChild<SkinnedButton*>("editButton"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(shown(), (Lines{"a", "b"}));
}

TEST_F(ServerPageTest, DeleteSelectsLineAtSamePlaceOrTheNewLast)
{
    struct Case {
        int line;
        Lines left;
        int selected;
    };
    const Case cases[] = {
        {0, {"b", "c"}, 0},
        {2, {"a", "b"}, 1},
    };
    for (const Case& c : cases) {
        openUserList("a;b;c", -1);
        selectLine(c.line);
        ASSERT_EQ(selectedLine(), c.line);
        EXPECT_EQ(deleteAnswering(true).first, "Confirm detele");
        EXPECT_EQ(shown(), c.left);
        EXPECT_EQ(selectedLine(), c.selected);
    }
}

TEST_F(ServerPageTest, DeleteAnsweredNoOrWithoutSelectionKeepsTheList)
{
    AppSettings record;
    record.language = Language::Chinese;
    record.serverIndex = 0;
    open(record);
    EXPECT_EQ(deleteAnswering(false).first, "删除确认");
    EXPECT_EQ(shown(), defaultNames());
    EXPECT_TRUE(settings_.defaultServers);

    openUserList("a;b", -1);
    deleteAnswering(true);  // asked even without a selection
    EXPECT_EQ(shown(), (Lines{"a", "b"}));
}

// The question keeps its caption and text and names the selected server below them, without
// the NTS mark; without a selection it names none.
TEST_F(ServerPageTest, TheDeleteQuestionNamesTheServer)
{
    struct Case {
        Language language;
        int line;
        QString caption, text;
    };
    const Case cases[] = {
        {Language::English, 1, "Confirm detele", "Are you sure you want to delete?\nb.example"},
        {Language::Chinese, 1, "删除确认", "确定要删除列表中所选中的NTP服务器地址吗?\nb.example"},
        {Language::English, -1, "Confirm detele", "Are you sure you want to delete?"},
    };
    for (const Case& c : cases) {
        AppSettings record;
        record.defaultServers = false;
        record.userServers = "a.example;nts b.example";
        record.serverIndex = c.line;
        record.language = c.language;
        open(record);
        EXPECT_EQ(deleteAnswering(false), std::make_pair(c.caption, c.text));
    }
}

// A name as long as DNS allows is added, saved, read back and given to the server list whole.
TEST_F(ServerPageTest, TheLongestDnsNameSurvivesASaveAndARead)
{
    // Three labels of 63 letters, one of 61 and three dots: 63 + 63 + 63 + 61 + 3 = 253
    // characters, the longest name the server name rule accepts.
    const QString longest = QString(63, 'l') + '.' + QString(63, 'o') + '.' + QString(63, 'n') + '.' + QString(61, 'g');
    openUserList("a.example", 0);
    clickAndEnter("addButton", longest);
    // The list shortens it and holds it whole in the row's tooltip; a name that fits has none.
    EXPECT_EQ(list()->item(1)->toolTip(), longest);
    EXPECT_EQ(list()->item(0)->toolTip(), "");
    page_.collectSettings();
    SettingsStore store(iniPath());
    store.replace(settings_, page_.restored());
    AppSettings stored = storedSettings();
    EXPECT_EQ(stored.userServers, "a.example;" + longest.toStdString());
    // Building the server list from the stored record shows that the name is still whole one step
    // beyond the settings text.
    NtpServerList servers;
    servers.build(stored);
    ASSERT_EQ(servers.entries().size(), 2u);
    EXPECT_EQ(servers.entries()[1].server, longest.toStdString());
}

TEST_F(ServerPageTest, RestoreBringsBackTheDefaultTableAndTheRememberedName)
{
    const std::string remembered = defaultNames()[7];
    openUserList("x.example;" + remembered, 1);
    page_.restoreDefaults();
    EXPECT_EQ(shown(), defaultNames());
    EXPECT_EQ(selectedLine(), 7);
    EXPECT_TRUE(settings_.defaultServers);
    EXPECT_TRUE(page_.restored());
}

// The page fills the dialog's record; the settings store, the profile's one writer, saves it.
TEST_F(ServerPageTest, CollectPutsAUserListInTheRecordAndLeavesTheProfileToTheStore)
{
    openUserList("a;b;c", 2);
    selectLine(1);
    page_.collectSettings();
    EXPECT_EQ(settings_.serverIndex, 1);
    EXPECT_EQ(settings_.userServers, "a;b;c");
    // Collecting alone must leave no file behind; the store's replace below does the saving.
    EXPECT_FALSE(std::filesystem::exists(iniPath()));
    SettingsStore store(iniPath());
    store.replace(settings_, page_.restored());
    const AppSettings stored = storedSettings();
    EXPECT_FALSE(stored.defaultServers);
    EXPECT_EQ(stored.userServers, "a;b;c");
    EXPECT_EQ(stored.serverIndex, 1);
}

TEST_F(ServerPageTest, CollectLeavesTheListTextAloneForTheDefaultTable)
{
    AppSettings record;
    record.serverIndex = 3;
    open(record);
    page_.collectSettings();
    EXPECT_EQ(settings_.serverIndex, 3);
    // userServers stays unset, not empty: with the default table in force there is no user list to
    // hand over, just the chosen index.
    EXPECT_FALSE(settings_.userServers.has_value());
    EXPECT_FALSE(std::filesystem::exists(iniPath()));
}

TEST_F(ServerPageTest, DeletingTheLastLineStoresAnEmptyListThatReadsBackAsTheDefaultTable)
{
    openUserList("only.example", 0);
    deleteAnswering(true);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(selectedLine(), -1);
    page_.collectSettings();
    EXPECT_EQ(settings_.serverIndex, -1);
    // The text is set but names no server. Reading it back gives the default table, which is why
    // the flag comes back on though the record was opened with it off, and the index remains -1.
    EXPECT_EQ(settings_.userServers, "");
    SettingsStore store(iniPath());
    store.replace(settings_, page_.restored());
    const AppSettings stored = storedSettings();
    EXPECT_TRUE(stored.defaultServers);
    EXPECT_EQ(stored.serverIndex, -1);
}

}  // namespace
}  // namespace velunor
