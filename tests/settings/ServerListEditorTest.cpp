// The server page's list rules, without any window.
#include "core/settings/ServerListEditor.h"
#include "core/settings/ServerNameRule.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using Lines = std::vector<std::string>;

// Gives an editor with a known list and selection; -1 selects none. The selection is set after the
// lines because it is an index into them.
ServerListEditor threeLines(int selected)
{
    ServerListEditor editor;
    editor.assign({"a.example", "b.example", "c.example"});
    editor.select(selected);
    return editor;
}

// Two separators in a row, or one at either end, yield no line, so ";;a;;b;" gives two lines and
// not six.
TEST(ServerListEditor, SplitSkipsEmptyPieces)
{
    EXPECT_EQ(ServerListEditor::splitListText(";;a;;b;"), (Lines{"a", "b"}));
    EXPECT_EQ(ServerListEditor::splitListText(";;;"), Lines{});
    EXPECT_EQ(ServerListEditor::splitListText(""), Lines{});
    EXPECT_EQ(ServerListEditor::splitListText("one"), Lines{"one"});
}

// No separator follows the last line, so splitting the joined text gives the same lines back.
TEST(ServerListEditor, JoinPutsSeparatorsOnlyBetweenLines)
{
    ServerListEditor editor;
    EXPECT_EQ(editor.joinedText(), "");
    editor.assign({"x", "y", "z"});
    EXPECT_EQ(editor.joinedText(), "x;y;z");
}

TEST(ServerListEditor, AddNameDifferingOnlyInCaseSelectsExistingLine)
{
    ServerListEditor editor = threeLines(0);
    EXPECT_EQ(editor.add("B.EXAMPLE"), ServerListEditor::Outcome::SelectedExisting);
    EXPECT_EQ(editor.selected(), 1);
    EXPECT_EQ(editor.lines().size(), 3u);
}

// In UTF-8 Ä and ä are different byte pairs, so a byte comparison, or one that folds only ASCII
// letters, would miss this match and append a second line.
TEST(ServerListEditor, AddNonAsciiNameComparesLettersNotBytes)
{
    ServerListEditor editor;
    editor.assign({"zeit.Ärzte.example"});
    EXPECT_EQ(editor.add("ZEIT.ärzte.EXAMPLE"), ServerListEditor::Outcome::SelectedExisting);
    EXPECT_EQ(editor.selected(), 0);
}

TEST(ServerListEditor, AddNewNameAppendsAndSelectsIt)
{
    ServerListEditor editor = threeLines(-1);
    EXPECT_EQ(editor.add("d.example"), ServerListEditor::Outcome::Changed);
    EXPECT_EQ(editor.lines().back(), "d.example");
    EXPECT_EQ(editor.selected(), 3);
}

TEST(ServerListEditor, EditToAnotherLinesNameSelectsThatLineAndKeepsEditedOne)
{
    ServerListEditor editor = threeLines(0);
    EXPECT_EQ(editor.editSelected("C.example"), ServerListEditor::Outcome::SelectedExisting);
    EXPECT_EQ(editor.selected(), 2);
    EXPECT_EQ(editor.lines(), (Lines{"a.example", "b.example", "c.example"}));
}

TEST(ServerListEditor, EditToOwnNameInOtherCaseReplacesTheLine)
{
    ServerListEditor editor = threeLines(1);
    EXPECT_EQ(editor.editSelected("B.Example"), ServerListEditor::Outcome::Changed);
    EXPECT_EQ(editor.lines()[1], "B.Example");
    EXPECT_EQ(editor.selected(), 1);
}

// Marking a line NTS, or taking the mark away, is an edit of that line, never another host.
TEST(ServerListEditor, TheNtsMarkIsPartOfTheLineNotOfTheName)
{
    ServerListEditor editor = threeLines(0);
    EXPECT_EQ(editor.add("nts B.example"), ServerListEditor::Outcome::SelectedExisting);
    EXPECT_EQ(editor.selected(), 1);
    EXPECT_EQ(editor.editSelected("nts b.example"), ServerListEditor::Outcome::Changed);
    EXPECT_EQ(editor.joinedText(), "a.example;nts b.example;c.example");
    editor.select(2);
    EXPECT_EQ(editor.editSelected("b.example"), ServerListEditor::Outcome::SelectedExisting);
    EXPECT_EQ(editor.selected(), 1);
    EXPECT_EQ(editor.editSelected("b.example"), ServerListEditor::Outcome::Changed);
    EXPECT_EQ(editor.joinedText(), "a.example;b.example;c.example");
}

// With nothing selected there is no line to replace, and the outcome is the same SelectedExisting
// as for a duplicate, so a caller cannot tell the two apart by the outcome alone.
TEST(ServerListEditor, EditWithoutSelectionChangesNothing)
{
    ServerListEditor editor = threeLines(-1);
    EXPECT_EQ(editor.editSelected("new.example"), ServerListEditor::Outcome::SelectedExisting);
    EXPECT_EQ(editor.lines(), (Lines{"a.example", "b.example", "c.example"}));
    EXPECT_EQ(editor.selected(), -1);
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
        ServerListEditor editor = threeLines(c.selected);
        EXPECT_TRUE(editor.deleteSelected());
        EXPECT_EQ(editor.lines(), c.left) << "deleting line " << c.selected;
        EXPECT_EQ(editor.selected(), c.selectedAfter) << "deleting line " << c.selected;
    }
}

TEST(ServerListEditor, DeleteLastRemainingLineLeavesNoSelection)
{
    ServerListEditor editor;
    editor.assign({"only.example"});
    editor.select(0);
    EXPECT_TRUE(editor.deleteSelected());
    EXPECT_TRUE(editor.lines().empty());
    EXPECT_EQ(editor.selected(), -1);
    EXPECT_FALSE(editor.deleteSelected());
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
        ServerListEditor editor = threeLines(c.selected);
        editor.restoreDefaults(defaults);
        // The restored lines keep the defaults' own spelling, not that of the remembered name.
        EXPECT_EQ(editor.lines(), defaults);
        EXPECT_EQ(editor.selected(), c.selectedAfter) << "selected before: " << c.selected;
    }
}

// std::string(n, c) repeats one byte; this repeats a whole piece, so a letter of several bytes can
// be used.
std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(ServerNameRule, RefusesWhatTheProfileCannotHold)
{
    struct Case {
        std::string name;
        ServerNameProblem problem;
    };
    // The longest accepted name has 253 bytes. A name with a colon is judged as an IPv6 address,
    // so host:port is refused as a bad one, and so is a bracketed address with a port. Brackets
    // must come in pairs, a % needs a zone after it, and ::: is malformed.
    const Case cases[] = {
        {"", ServerNameProblem::Empty},
        {"pool.example", ServerNameProblem::None},
        {std::string(253, 'a'), ServerNameProblem::None},
        {std::string(254, 'a'), ServerNameProblem::TooLong},
        {"a;b", ServerNameProblem::HasSeparator},
        {";", ServerNameProblem::HasSeparator},
        // Two-byte letters count as the profile stores them: 127 of them are 254 bytes.
        {"a" + repeated("ä", 126), ServerNameProblem::None},
        {repeated("ä", 127), ServerNameProblem::TooLong},
        // A line break would end the stored list there; host names have no blanks anyway.
        {"a.org\nb.org", ServerNameProblem::HasSpaceOrControl},
        {"a.org\r", ServerNameProblem::HasSpaceOrControl},
        {"a b.org", ServerNameProblem::HasSpaceOrControl},
        {"a.org\t", ServerNameProblem::HasSpaceOrControl},
        {"a.org\x7f", ServerNameProblem::HasSpaceOrControl},
        {"a\u3000b.org", ServerNameProblem::HasSpaceOrControl},  // a full-width space
        {"192.0.2.7", ServerNameProblem::None},
        {"2001:db8::1", ServerNameProblem::None},
        {"[2001:db8::1]", ServerNameProblem::None},
        {"::1", ServerNameProblem::None},
        {"fe80::1%eth0", ServerNameProblem::None},
        {"2001:db8:85a3:1234:5678:8a2e:370:7334", ServerNameProblem::None},
        {"[2001:db8::1]:123", ServerNameProblem::BadIPv6Address},
        {"pool.example.org:123", ServerNameProblem::BadIPv6Address},
        {"2001:db8::1]", ServerNameProblem::BadIPv6Address},
        {"fe80::1%", ServerNameProblem::BadIPv6Address},
        {"2001:db8:::1", ServerNameProblem::BadIPv6Address},
    };
    // The quotes in the message make a trailing tab or line break noticeable.
    for (const Case& c : cases)
        EXPECT_EQ(checkServerName(c.name), c.problem) << '"' << c.name << '"';
}

}  // namespace
}  // namespace velunor
