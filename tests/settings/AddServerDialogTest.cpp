// The server editor: titles and captions by language, what OK accepts, what it refuses.
#include "SettingsTestSupport.h"
#include "gui/settings/AddServerDialog.h"
#include "gui/skin/SkinnedButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace velunor {
namespace {

// The editor is driven while ask() is running, so the steps for the open dialog are handed to
// answerNextModal first and ask() is called afterwards. runEditor packs that sequence for the
// table tests and returns an EditorRun, which they compare with their rows; the last two tests
// need other steps and queue their own. Widgets are found by object name, so those names are
// something the dialog has to keep.
constexpr Language kEnglish = Language::English;
constexpr Language kChinese = Language::Chinese;

using test::answerNextModal;
using test::click;

// Copies of the texts, taken before anything is typed, so later steps cannot alter them. runEditor
// fills the fields by position, so their order must match its list.
struct Observed {
    QString title;
    QString label;
    QString okText;
    QString cancelText;
    QString shownName;
    QString ntsText;
};

// Opens the editor, notes what it shows, types `typed` and presses OK, then Cancel if still open.
struct EditorRun {
    // Empty when the editor was declined, otherwise the choice that OK accepted.
    std::optional<ServerChoice> result;
    Observed seen;
    QString hintAfterOk;
    bool stayedOpenAfterOk;
};

// `shown` is passed to ask() in both modes, which lets the titles test prove that Add mode does
// not show it. The handler captures locals by reference; they outlive it because it runs inside
// ask().
EditorRun runEditor(const std::string& shown, AddServerDialog::Mode mode, Language language, const QString& typed)
{
    AddServerDialog editor(mode, language);
    // Value-initialised, so stayedOpenAfterOk is false and not indeterminate if the handler does
    // not run.
    EditorRun run{};
    answerNextModal([&](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>("nameEdit");
        run.seen = {modal->windowTitle(), modal->findChild<QLabel*>("nameLabel")->text(),
                    modal->findChild<QPushButton*>("okButton")->text(),
                    modal->findChild<QPushButton*>("cancelButton")->text(), edit->text(),
                    modal->findChild<QCheckBox*>("ntsBox")->text()};
        // setText replaces the whole text, so a name prefilled in Edit mode does not mix with the
        // typed one.
        edit->setText(typed);
        click(modal->findChild<QPushButton*>("okButton"));
        // Hint and visibility are read before Cancel is pressed, while they still show what OK
        // alone did.
        run.stayedOpenAfterOk = modal->isVisible();
        run.hintAfterOk = modal->findChild<QLabel*>("hintLabel")->text();
        // A refused name leaves the dialog open, and ask() would not return without this Cancel.
        if (run.stayedOpenAfterOk)
            click(modal->findChild<QPushButton*>("cancelButton"));
    });
    run.result = editor.ask({shown});
    return run;
}

TEST(AddServerDialog, TitlesAndCaptionsFollowModeAndLanguage)
{
    struct Case {
        AddServerDialog::Mode mode;
        Language language;
        QString title, label, ok, cancel, nts;
    };
    constexpr auto kAdd = AddServerDialog::Mode::Add;
    constexpr auto kEdit = AddServerDialog::Mode::Edit;
    const QString ntsEnglish = "Authenticated (NTS) time only";
    const QString ntsChinese = "仅接受经NTS认证的时间";
    const Case cases[] = {
        {kAdd, kEnglish, "Add NTP Server", "Server name or address:", "OK", "Cancel", ntsEnglish},
        {kEdit, kEnglish, "Edit NTP Server", "Server name or address:", "OK", "Cancel", ntsEnglish},
        {kAdd, kChinese, "添加NTP服务器地址", "服务器名称或地址：", "确定", "取消", ntsChinese},
        {kEdit, kChinese, "编辑NTP服务器地址", "服务器名称或地址：", "确定", "取消", ntsChinese},
    };
    for (const Case& c : cases) {
        const EditorRun run = runEditor("time.example", c.mode, c.language, "other.example");
        EXPECT_EQ(run.seen.title, c.title);
        EXPECT_EQ(run.seen.label, c.label);
        EXPECT_EQ(run.seen.okText, c.ok);
        EXPECT_EQ(run.seen.cancelText, c.cancel);
        EXPECT_EQ(run.seen.ntsText, c.nts);
        // Both modes were given time.example; Edit prefills it, Add starts with an empty field.
        EXPECT_EQ(run.seen.shownName, c.mode == kEdit ? QString("time.example") : QString());
        ASSERT_TRUE(run.result);
        EXPECT_EQ(run.result->name, "other.example");
    }
}

TEST(AddServerDialog, OkTakesTheTextWithoutBlanksAtItsEnds)
{
    // The line break at the end goes as well as the spaces, while the capitals stay.
    const EditorRun run = runEditor("", AddServerDialog::Mode::Add, kEnglish, "  Pool.Example \n");
    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->name, "Pool.Example");
    EXPECT_FALSE(run.stayedOpenAfterOk);
}

TEST(AddServerDialog, RefusedNamesKeepTheEditorOpenWithAHintInItsLanguage)
{
    struct Case {
        QString typed;
        Language language;
        QString hint;  // empty: no hint, the editor just stays open
    };
    // 254 letters are one more than the limit. " a.org\nb.org " is refused for the line break
    // inside it, as blanks at the ends alone are accepted. A port is refused with the IPv6 hint
    // even after a plain host name such as pool.example.
    const Case cases[] = {
        {"", kEnglish, ""},
        {"", kChinese, ""},
        {QString(254, 'a'), kEnglish, "A name has at most 253 characters."},
        {QString(254, 'a'), kChinese, "名称最多253个字符。"},
        {"a;b", kEnglish, "A name cannot contain \";\"."},
        {"a;b", kChinese, "名称不能包含\";\"。"},
        {"a b.org", kEnglish, "No spaces or line breaks in a name."},
        {" a.org\nb.org ", kChinese, "名称不能包含空格或换行。"},
        {"[2001:db8::1]:123", kEnglish, "Not an IPv6 address (no port)."},
        {"pool.example:123", kChinese, "IPv6地址无效，不能带端口。"},
    };
    for (const Case& c : cases) {
        const EditorRun run = runEditor("kept.example", AddServerDialog::Mode::Edit, c.language, c.typed);
        EXPECT_TRUE(run.stayedOpenAfterOk) << c.typed.toStdString();
        EXPECT_EQ(run.hintAfterOk, c.hint);
        // Cancel after a refusal gives no choice at all, not the kept.example that the editor was
        // opened with.
        EXPECT_FALSE(run.result);
    }
}

TEST(AddServerDialog, LongestDnsNameAndIPv6AddressesAreAccepted)
{
    // 63 + 1 + 63 + 1 + 63 + 1 + 61 = 253 characters, exactly the limit, with no label longer than
    // the 63 that DNS allows.
    const QString longest = QString(63, 'n') + '.' + QString(63, 't') + '.' + QString(63, 'p') + '.' + QString(61, 'o');
    for (const QString& typed : {longest, QString("[2001:db8::1]"), QString("2001:db8::123")}) {
        const EditorRun run = runEditor("", AddServerDialog::Mode::Add, kEnglish, typed);
        ASSERT_TRUE(run.result) << typed.toStdString();
        // An address keeps its brackets if it was typed with them; nothing is normalised.
        EXPECT_EQ(run.result->name, typed.toStdString());
    }
}

// Skinned like the program's other dialogs: no window frame, so no maximise button, and the
// cross on its own title strip declines.
TEST(AddServerDialog, IsSkinnedAndItsCrossCancels)
{
    AddServerDialog editor(AddServerDialog::Mode::Edit, kEnglish);
    EXPECT_TRUE(editor.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(editor.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(editor.findChild<QLabel*>("nameLabel")->buddy(), editor.findChild<QLineEdit*>("nameEdit"));
    // The typed name is one that OK would accept, so the empty result must come from the cross.
    answerNextModal([](QWidget* modal) {
        modal->findChild<QLineEdit*>("nameEdit")->setText("other.example");
        click(modal->findChild<SkinnedButton*>("closeButton"));
    });
    EXPECT_FALSE(editor.ask({"kept.example"}));
}

// A refusal's hint speaks of what was typed; once the user types again it is gone, and a
// deletion counts as typing.
TEST(AddServerDialog, TheHintClearsAsSoonAsTheUserTypes)
{
    // Key events are used here because QLineEdit emits textEdited for them but not for setText.
    // Both edits leave the semicolon in place ("a;bx" and "a;"), so the hint goes because of the
    // typing and not because the name became valid.
    const std::function<void(QLineEdit*)> edits[] = {
        [](QLineEdit* edit) { QTest::keyClicks(edit, "x"); },
        [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Backspace); },
    };
    for (const auto& edit : edits) {
        AddServerDialog editor(AddServerDialog::Mode::Add, kEnglish);
        QString hintAfterRefusal;
        QString hintAfterTyping;
        answerNextModal([&](QWidget* modal) {
            auto* field = modal->findChild<QLineEdit*>("nameEdit");
            auto* hint = modal->findChild<QLabel*>("hintLabel");
            field->setText("a;b");
            click(modal->findChild<QPushButton*>("okButton"));
            hintAfterRefusal = hint->text();
            edit(field);
            hintAfterTyping = hint->text();
            // The name was refused and the editor is still open, so it has to be cancelled for
            // ask() to return.
            click(modal->findChild<QPushButton*>("cancelButton"));
        });
        editor.ask();
        EXPECT_EQ(hintAfterRefusal, "A name cannot contain \";\".");
        EXPECT_EQ(hintAfterTyping, "");
    }
}

}  // namespace
}  // namespace velunor
