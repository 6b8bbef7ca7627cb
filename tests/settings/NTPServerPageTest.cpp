// The server page: what it shows for a record, and what Add, Edit, Delete, Restore and OK do.
#include "SettingsTestSupport.h"
#include "app/NTPServerInfo.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CMyBitmapListBox.h"
#include "ui/settings/CSettingNTPServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velunor {
namespace {

using Lines = std::vector<std::string>;
using test::AnswerNextModal;
using test::Click;

// Each test hands the page a record, drives its widgets with simulated clicks, then looks at the
// visible lines, the selected line and the record. The page works on settings_ through a pointer,
// so what it changes shows up there.
class NTPServerPageTest : public test::TempProfileTest {
protected:
    // The record is moved into settings_ before the page gets its address, because a pointer to
    // the parameter would dangle once this returns and CollectSettings still writes through it
    // later. Calling Open again in one test puts the same page on a new record.
    void Open(tAppSettings record)
    {
        settings_ = std::move(record);
        page_.ShowSettings(&settings_);
        page_.ApplyLanguage(settings_.nSelLanguageIndex);
        page_.show();
    }
    // The flag has to be cleared here: while it is set the page shows the default table and
    // ignores `text`. `selected` is the stored index, so -1 asks for no selection.
    void OpenUserList(const std::string& text, int selected)
    {
        tAppSettings record;
        record.bDefualtServers = false;
        record.strServers = text;
        record.nSelNTPServerIndex = selected;
        Open(record);
    }

    CMyBitmapListBox* List() { return page_.findChild<CMyBitmapListBox*>("serverList"); }
    Lines Shown()
    {
        Lines lines;
        for (int i = 0; i < List()->count(); ++i)
            lines.push_back(List()->item(i)->text().toStdString());
        return lines;
    }
    // The current item can be unselected, so both are checked; -1 stands for no current item as
    // well as for one that is not selected.
    int SelectedLine()
    {
        const QListWidgetItem* item = List()->currentItem();
        return item && item->isSelected() ? List()->row(item) : -1;
    }
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself. The line has to exist.
    void SelectLine(int line) { Click(List()->viewport(), List()->visualItemRect(List()->item(line)).center()); }

    // Clicks a button that opens the server editor and types `name` into it, then OK.
    void ClickAndEnter(const char* button, const QString& name)
    {
        // The answer is armed first, since the click on the page's button returns only after the
        // editor has been closed.
        AnswerNextModal([name](QWidget* editor) {
            editor->findChild<QLineEdit*>("nameEdit")->setText(name);
            Click(editor->findChild<QPushButton*>("okButton"));
        });
        Click(page_.findChild<CMyBitmapButton*>(button));
    }
    // Clicks Delete and answers the question with its first (Yes) or second (No) button.
    QString DeleteAnswering(bool yes)
    {
        QString question;
        AnswerNextModal([yes, &question](QWidget* box) {
            question = box->windowTitle();
            const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
            for (QPushButton* button : buttons) {
                // Both languages' captions are accepted, so the helper works in either: Yes or 确定
                // confirms, No or 取消 declines.
                if (button->text() == (yes ? "Yes" : "No") || button->text() == (yes ? "确定" : "取消"))
                    Click(button);
            }
        });
        Click(page_.findChild<CMyBitmapButton*>("deleteButton"));
        // The box has been answered by the time the click returns, so the caption is filled in; it
        // stays empty if no box came up.
        return question;
    }

    // Declared before page_ and so destroyed after it, which keeps the page's pointer valid for
    // the page's whole life.
    tAppSettings settings_;
    CSettingNTPServer page_;
};

// Takes the expected names from the table itself in table order, so a row index in a test is the
// same index in the list.
Lines DefaultNames()
{
    Lines names;
    for (const tNTPServerInfo& row : DefaultServerTable())
        names.emplace_back(row.szServer);
    return names;
}

TEST_F(NTPServerPageTest, DefaultTableIsShownWhileFlagSet)
{
    tAppSettings record;
    record.bDefualtServers = true;
    record.strServers = "mine.example";  // ignored while the default table applies
    record.nSelNTPServerIndex = 4;
    Open(record);
    EXPECT_EQ(Shown(), DefaultNames());
    EXPECT_EQ(SelectedLine(), 4);
    EXPECT_TRUE(settings_.bDefualtServers);
}

TEST_F(NTPServerPageTest, UserListSkipsEmptyPiecesAndPicksStoredLine)
{
    struct Case {
        std::string text;
        int storedIndex;
        Lines shown;
        int selected;
    };
    const Case cases[] = {
        {";;a;;b;", 1, {"a", "b"}, 1},
        {"a;b;c", -1, {"a", "b", "c"}, -1},
        {"a;b;c", 3, {"a", "b", "c"}, 0},
        {"a;A", 0, {"a", "A"}, 0},  // duplicates from the profile are not filtered
        {";;;", 2, {LastResortServer()}, 0},
    };
    for (const Case& c : cases) {
        OpenUserList(c.text, c.storedIndex);
        EXPECT_EQ(Shown(), c.shown) << c.text;
        EXPECT_EQ(SelectedLine(), c.selected) << c.text;
        EXPECT_FALSE(settings_.bDefualtServers);
    }
}

TEST_F(NTPServerPageTest, AddingANameThatDiffersOnlyInCaseSelectsTheListedLine)
{
    tAppSettings record;
    record.nSelNTPServerIndex = 0;
    Open(record);
    const std::string listed = DefaultNames()[5];
    ClickAndEnter("addButton", QString::fromStdString(listed).toUpper());
    EXPECT_EQ(Shown(), DefaultNames());
    EXPECT_EQ(SelectedLine(), 5);
    // Nothing was added, so the table still counts as the default one.
    EXPECT_TRUE(settings_.bDefualtServers);
}

TEST_F(NTPServerPageTest, AddingANewNameMakesTheListTheUsersOwn)
{
    tAppSettings record;
    Open(record);
    ClickAndEnter("addButton", "clock.example");
    const Lines shown = Shown();
    ASSERT_EQ(shown.size(), DefaultNames().size() + 1);
    EXPECT_EQ(shown.back(), "clock.example");
    EXPECT_EQ(SelectedLine(), static_cast<int>(shown.size()) - 1);
    // The flag drops with the edit itself, before CollectSettings runs.
    EXPECT_FALSE(settings_.bDefualtServers);
}

TEST_F(NTPServerPageTest, EditingToAnotherLinesNameSelectsItAndKeepsTheEditedLine)
{
    OpenUserList("a.example;b.example;c.example", 0);
    ClickAndEnter("editButton", "C.EXAMPLE");
    EXPECT_EQ(Shown(), (Lines{"a.example", "b.example", "c.example"}));
    EXPECT_EQ(SelectedLine(), 2);
}

TEST_F(NTPServerPageTest, EditingReplacesTheLineInPlace)
{
    tAppSettings record;
    record.nSelNTPServerIndex = 1;
    Open(record);
    ClickAndEnter("editButton", "near.example");
    Lines expected = DefaultNames();
    expected[1] = "near.example";
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(SelectedLine(), 1);
    EXPECT_FALSE(settings_.bDefualtServers);
}

TEST_F(NTPServerPageTest, EditWithoutSelectionOpensNothing)
{
    OpenUserList("a;b", -1);
    Click(page_.findChild<CMyBitmapButton*>("editButton"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Shown(), (Lines{"a", "b"}));
}

TEST_F(NTPServerPageTest, DeleteSelectsLineAtSamePlaceOrTheNewLast)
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
        OpenUserList("a;b;c", -1);
        SelectLine(c.line);
        ASSERT_EQ(SelectedLine(), c.line);
        EXPECT_EQ(DeleteAnswering(true), "Confirm detele");
        EXPECT_EQ(Shown(), c.left);
        EXPECT_EQ(SelectedLine(), c.selected);
    }
}

TEST_F(NTPServerPageTest, DeleteAnsweredNoOrWithoutSelectionKeepsTheList)
{
    tAppSettings record;
    record.nSelLanguageIndex = 1;
    record.nSelNTPServerIndex = 0;
    Open(record);
    EXPECT_EQ(DeleteAnswering(false), "删除确认");
    EXPECT_EQ(Shown(), DefaultNames());
    EXPECT_TRUE(settings_.bDefualtServers);

    OpenUserList("a;b", -1);
    DeleteAnswering(true);  // asked even without a selection
    EXPECT_EQ(Shown(), (Lines{"a", "b"}));
}

TEST_F(NTPServerPageTest, RestoreBringsBackTheDefaultTableAndTheRememberedName)
{
    const std::string remembered = DefaultNames()[7];
    OpenUserList("x.example;" + remembered, 1);
    page_.RestoreDefaults();
    EXPECT_EQ(Shown(), DefaultNames());
    EXPECT_EQ(SelectedLine(), 7);
    EXPECT_TRUE(settings_.bDefualtServers);
    EXPECT_TRUE(page_.Restored());
}

TEST_F(NTPServerPageTest, CollectStoresAUserListAndSavesTheProfile)
{
    OpenUserList("a;b;c", 2);
    SelectLine(1);
    page_.CollectSettings();
    EXPECT_EQ(settings_.nSelNTPServerIndex, 1);
    EXPECT_EQ(settings_.strServers, "a;b;c");
    // This page writes the profile itself: no other save comes between CollectSettings and this
    // read.
    const tAppSettings stored = StoredSettings();
    EXPECT_FALSE(stored.bDefualtServers);
    EXPECT_EQ(stored.strServers, "a;b;c");
    EXPECT_EQ(stored.nSelNTPServerIndex, 1);
}

TEST_F(NTPServerPageTest, CollectLeavesTheListTextAloneForTheDefaultTable)
{
    tAppSettings record;
    record.nSelNTPServerIndex = 3;
    Open(record);
    page_.CollectSettings();
    EXPECT_EQ(settings_.nSelNTPServerIndex, 3);
    // The text stays unset and no file appears: with the default table in force only the index is
    // collected.
    EXPECT_FALSE(settings_.strServers.has_value());
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(NTPServerPageTest, DeletingTheLastLineStoresAnEmptyListThatReadsBackAsTheDefaultTable)
{
    OpenUserList("only.example", 0);
    DeleteAnswering(true);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(SelectedLine(), -1);
    page_.CollectSettings();
    EXPECT_EQ(settings_.nSelNTPServerIndex, -1);
    // The list text is now present but holds no names, and reading such a profile turns the
    // default flag on again although the record was opened with it off.
    EXPECT_EQ(settings_.strServers, "");
    const tAppSettings stored = StoredSettings();
    EXPECT_TRUE(stored.bDefualtServers);
    EXPECT_EQ(stored.nSelNTPServerIndex, -1);
}

}  // namespace
}  // namespace velunor
