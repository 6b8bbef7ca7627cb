// The server page's list rules, without any window.
#include "ui/settings/ServerListEditor.h"
#include "ui/settings/ServerNameRule.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using Lines = std::vector<std::string>;

ServerListEditor ThreeLines(int selected)
{
    ServerListEditor editor;
    editor.Assign({"a.example", "b.example", "c.example"});
    editor.Select(selected);
    return editor;
}

TEST(ServerListEditor, SplitSkipsEmptyPieces)
{
    EXPECT_EQ(ServerListEditor::SplitListText(";;a;;b;"), (Lines{"a", "b"}));
    EXPECT_EQ(ServerListEditor::SplitListText(";;;"), Lines{});
    EXPECT_EQ(ServerListEditor::SplitListText(""), Lines{});
    EXPECT_EQ(ServerListEditor::SplitListText("one"), Lines{"one"});
}

TEST(ServerListEditor, JoinPutsSeparatorsOnlyBetweenLines)
{
    ServerListEditor editor;
    EXPECT_EQ(editor.JoinedText(), "");
    editor.Assign({"x", "y", "z"});
    EXPECT_EQ(editor.JoinedText(), "x;y;z");
}

TEST(ServerListEditor, AddNameDifferingOnlyInCaseSelectsExistingLine)
{
    ServerListEditor editor = ThreeLines(0);
    EXPECT_EQ(editor.Add("B.EXAMPLE"), ServerListEditor::Outcome::SelectedExisting);
    EXPECT_EQ(editor.Selected(), 1);
    EXPECT_EQ(editor.Lines().size(), 3u);
}

TEST(ServerListEditor, AddNonAsciiNameComparesLettersNotBytes)
{
    ServerListEditor editor;
    editor.Assign({"zeit.Ärzte.example"});
    EXPECT_EQ(editor.Add("ZEIT.ärzte.EXAMPLE"), ServerListEditor::Outcome::SelectedExisting);
    EXPECT_EQ(editor.Selected(), 0);
}

TEST(ServerListEditor, AddNewNameAppendsAndSelectsIt)
{
    ServerListEditor editor = ThreeLines(-1);
    EXPECT_EQ(editor.Add("d.example"), ServerListEditor::Outcome::Changed);
    EXPECT_EQ(editor.Lines().back(), "d.example");
    EXPECT_EQ(editor.Selected(), 3);
}

TEST(ServerListEditor, EditToAnotherLinesNameSelectsThatLineAndKeepsEditedOne)
{
    ServerListEditor editor = ThreeLines(0);
    EXPECT_EQ(editor.EditSelected("C.example"), ServerListEditor::Outcome::SelectedExisting);
    EXPECT_EQ(editor.Selected(), 2);
    EXPECT_EQ(editor.Lines(), (Lines{"a.example", "b.example", "c.example"}));
}

TEST(ServerListEditor, EditToOwnNameInOtherCaseReplacesTheLine)
{
    ServerListEditor editor = ThreeLines(1);
    EXPECT_EQ(editor.EditSelected("B.Example"), ServerListEditor::Outcome::Changed);
    EXPECT_EQ(editor.Lines()[1], "B.Example");
    EXPECT_EQ(editor.Selected(), 1);
}

TEST(ServerListEditor, EditWithoutSelectionChangesNothing)
{
    ServerListEditor editor = ThreeLines(-1);
    EXPECT_EQ(editor.EditSelected("new.example"), ServerListEditor::Outcome::SelectedExisting);
    EXPECT_EQ(editor.Lines(), (Lines{"a.example", "b.example", "c.example"}));
    EXPECT_EQ(editor.Selected(), -1);
}

TEST(ServerListEditor, DeleteSelectsLineAtSamePlaceOrNewLast)
{
    struct Case {
        int selected;
        Lines left;
        int selectedAfter;
    };
    const Case cases[] = {
        {0, {"b.example", "c.example"}, 0},
        {1, {"a.example", "c.example"}, 1},
        {2, {"a.example", "b.example"}, 1},
    };
    for (const Case& c : cases) {
        ServerListEditor editor = ThreeLines(c.selected);
        EXPECT_TRUE(editor.DeleteSelected());
        EXPECT_EQ(editor.Lines(), c.left) << "deleting line " << c.selected;
        EXPECT_EQ(editor.Selected(), c.selectedAfter) << "deleting line " << c.selected;
    }
}

TEST(ServerListEditor, DeleteLastRemainingLineLeavesNoSelection)
{
    ServerListEditor editor;
    editor.Assign({"only.example"});
    editor.Select(0);
    EXPECT_TRUE(editor.DeleteSelected());
    EXPECT_TRUE(editor.Lines().empty());
    EXPECT_EQ(editor.Selected(), -1);
    EXPECT_FALSE(editor.DeleteSelected());
}

TEST(ServerListEditor, RestoreSelectsRememberedNameElseFirstLine)
{
    const Lines defaults{"pool.example", "B.EXAMPLE", "time.example"};
    struct Case {
        int selected;
        int selectedAfter;
    };
    const Case cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}};
    for (const Case& c : cases) {
        ServerListEditor editor = ThreeLines(c.selected);
        editor.RestoreDefaults(defaults);
        EXPECT_EQ(editor.Lines(), defaults);
        EXPECT_EQ(editor.Selected(), c.selectedAfter) << "selected before: " << c.selected;
    }
}

TEST(ServerNameRule, RefusesWhatTheProfileCannotHold)
{
    struct Case {
        std::string name;
        ServerNameProblem problem;
    };
    const Case cases[] = {
        {"", ServerNameProblem::Empty},
        {"pool.example", ServerNameProblem::None},
        {std::string(31, 'a'), ServerNameProblem::None},
        {std::string(32, 'a'), ServerNameProblem::TooLong},
        {"a;b", ServerNameProblem::HasSeparator},
        {";", ServerNameProblem::HasSeparator},
        // 16 two-byte letters: 16 characters but 32 bytes, more than a server record holds.
        {"ääääääääääääääää", ServerNameProblem::TooLong},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckServerName(c.name), c.problem) << '"' << c.name << '"';
}

}  // namespace
}  // namespace velunor
