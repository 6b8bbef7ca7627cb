// The server editor: titles and captions by language, what OK accepts, what it refuses.
#include "SettingsTestSupport.h"
#include "ui/settings/CAddServerDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velunor {
namespace {

using test::AnswerNextModal;
using test::Click;

// The dialog takes its input through public members, writes the accepted name into the caller's
// string and reports OK or Cancel as the result of DoModal. RunEditor sets those members, queues
// the steps for the open dialog with AnswerNextModal and only then calls DoModal. Captions, hint
// and result come back in an EditorRun, while the name itself has to be read from the string that
// was passed in.
struct Observed {
    QString title;
    QString okText;
    QString cancelText;
    QString shownName;
};

// Opens the editor, notes what it shows, types `typed` and presses OK, then Cancel if still open.
struct EditorRun {
    // QDialog::Accepted or QDialog::Rejected, as DoModal returned it.
    int result;
    Observed seen;
    QString hintAfterOk;
    bool stayedOpenAfterOk;
};

// `name` is both the text offered for editing and the place for the answer, so a test must keep
// its string alive during the call and look at it afterwards.
EditorRun RunEditor(std::string& name, bool editMode, int language, const QString& typed)
{
    CAddServerDlg editor;
    editor.pServerName = &name;
    editor.bEditMode = editMode;
    editor.nLanguage = language;
    EditorRun run{};
    AnswerNextModal([&](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>("nameEdit");
        run.seen = {modal->windowTitle(), modal->findChild<QPushButton*>("okButton")->text(),
                    modal->findChild<QPushButton*>("cancelButton")->text(), edit->text()};
        edit->setText(typed);
        Click(modal->findChild<QPushButton*>("okButton"));
        // Read before Cancel is pressed, since Cancel would close the dialog and hide whether OK
        // had refused the name.
        run.stayedOpenAfterOk = modal->isVisible();
        run.hintAfterOk = modal->findChild<QLabel*>("hintLabel")->text();
        if (run.stayedOpenAfterOk)
            Click(modal->findChild<QPushButton*>("cancelButton"));
    });
    run.result = editor.DoModal();
    return run;
}

TEST(CAddServerDlg, TitlesAndCaptionsFollowModeAndLanguage)
{
    struct Case {
        bool editMode;
        int language;
        QString title, ok, cancel;
    };
    const Case cases[] = {
        {false, 0, "Add NTP Server", "OK", "Cancel"},
        {true, 0, "Edit NTP Server", "OK", "Cancel"},
        {false, 1, "添加NTP服务器地址", "确定", "取消"},
        {true, 1, "编辑NTP服务器地址", "确定", "取消"},
        // Any non-zero language is Chinese here.
        {true, 2, "编辑NTP服务器地址", "确定", "取消"},
    };
    for (const Case& c : cases) {
        std::string name = "time.example";
        const EditorRun run = RunEditor(name, c.editMode, c.language, "other.example");
        EXPECT_EQ(run.seen.title, c.title);
        EXPECT_EQ(run.seen.okText, c.ok);
        EXPECT_EQ(run.seen.cancelText, c.cancel);
        // The same name is passed in both modes, but only Edit shows it.
        EXPECT_EQ(run.seen.shownName, c.editMode ? QString("time.example") : QString());
        EXPECT_EQ(run.result, QDialog::Accepted);
        EXPECT_EQ(name, "other.example");
    }
}

TEST(CAddServerDlg, OkTakesTheTextUnchanged)
{
    std::string name;
    const EditorRun run = RunEditor(name, false, 0, " Pool.Example ");
    EXPECT_EQ(run.result, QDialog::Accepted);
    // The blanks at both ends are kept; nothing is trimmed on the way to the caller's string.
    EXPECT_EQ(name, " Pool.Example ");
    EXPECT_FALSE(run.stayedOpenAfterOk);
}

TEST(CAddServerDlg, RefusedNamesKeepTheEditorOpenWithAHintInItsLanguage)
{
    struct Case {
        QString typed;
        int language;
        QString hint;  // empty: no hint, the editor just stays open
    };
    // 32 letters are one more than the longest accepted name.
    const Case cases[] = {
        {"", 0, ""},
        {"", 1, ""},
        {QString(32, 'a'), 0, "A name has at most 31 characters."},
        {QString(32, 'a'), 1, "名称最多31个字符。"},
        {"a;b", 0, "A name cannot contain \";\"."},
        {"a;b", 1, "名称不能包含\";\"。"},
    };
    for (const Case& c : cases) {
        std::string name = "kept.example";
        const EditorRun run = RunEditor(name, true, c.language, c.typed);
        EXPECT_TRUE(run.stayedOpenAfterOk) << c.typed.toStdString();
        EXPECT_EQ(run.hintAfterOk, c.hint);
        EXPECT_EQ(run.result, QDialog::Rejected);
        // The caller's string changes only on acceptance: after "a;b" is refused and the editor
        // cancelled, it still holds kept.example.
        EXPECT_EQ(name, "kept.example");
    }
}

TEST(CAddServerDlg, LongestStorableNameIsAccepted)
{
    std::string name;
    // 31 characters sit exactly on the limit; the table above shows 32 being refused.
    const EditorRun run = RunEditor(name, false, 0, QString(31, 'n'));
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_EQ(name, std::string(31, 'n'));
}

TEST(CAddServerDlg, WithoutATextItIsNotShown)
{
    // pServerName is not set here, so there is no string to edit. DoModal has to return by itself,
    // because no handler is queued that could close an open dialog.
    CAddServerDlg editor;
    EXPECT_EQ(editor.DoModal(), QDialog::Rejected);
    EXPECT_FALSE(editor.isVisible());
}

}  // namespace
}  // namespace velunor
