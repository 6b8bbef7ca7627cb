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

constexpr Language kEnglish = Language::English;
constexpr Language kChinese = Language::Chinese;

using test::answerNextModal;
using test::click;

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
    int result;
    Observed seen;
    QString hintAfterOk;
    bool stayedOpenAfterOk;
};

EditorRun runEditor(std::string& name, bool editMode, Language language, const QString& typed)
{
    AddServerDialog editor;
    editor.pServerName = &name;
    editor.editMode = editMode;
    editor.language = language;
    EditorRun run{};
    answerNextModal([&](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>("nameEdit");
        run.seen = {modal->windowTitle(), modal->findChild<QLabel*>("nameLabel")->text(),
                    modal->findChild<QPushButton*>("okButton")->text(),
                    modal->findChild<QPushButton*>("cancelButton")->text(), edit->text(),
                    modal->findChild<QCheckBox*>("ntsBox")->text()};
        edit->setText(typed);
        click(modal->findChild<QPushButton*>("okButton"));
        run.stayedOpenAfterOk = modal->isVisible();
        run.hintAfterOk = modal->findChild<QLabel*>("hintLabel")->text();
        if (run.stayedOpenAfterOk)
            click(modal->findChild<QPushButton*>("cancelButton"));
    });
    run.result = editor.doModal();
    return run;
}

TEST(AddServerDialog, TitlesAndCaptionsFollowModeAndLanguage)
{
    struct Case {
        bool editMode;
        Language language;
        QString title, label, ok, cancel, nts;
    };
    const QString ntsEnglish = "Authenticated (NTS) time only";
    const QString ntsChinese = "仅接受经NTS认证的时间";
    const Case cases[] = {
        {false, kEnglish, "Add NTP Server", "Server name or address:", "OK", "Cancel", ntsEnglish},
        {true, kEnglish, "Edit NTP Server", "Server name or address:", "OK", "Cancel", ntsEnglish},
        {false, kChinese, "添加NTP服务器地址", "服务器名称或地址：", "确定", "取消", ntsChinese},
        {true, kChinese, "编辑NTP服务器地址", "服务器名称或地址：", "确定", "取消", ntsChinese},
    };
    for (const Case& c : cases) {
        std::string name = "time.example";
        const EditorRun run = runEditor(name, c.editMode, c.language, "other.example");
        EXPECT_EQ(run.seen.title, c.title);
        EXPECT_EQ(run.seen.label, c.label);
        EXPECT_EQ(run.seen.okText, c.ok);
        EXPECT_EQ(run.seen.cancelText, c.cancel);
        EXPECT_EQ(run.seen.ntsText, c.nts);
        EXPECT_EQ(run.seen.shownName, c.editMode ? QString("time.example") : QString());
        EXPECT_EQ(run.result, QDialog::Accepted);
        EXPECT_EQ(name, "other.example");
    }
}

TEST(AddServerDialog, OkTakesTheTextWithoutBlanksAtItsEnds)
{
    std::string name;
    const EditorRun run = runEditor(name, false, kEnglish, "  Pool.Example \n");
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_EQ(name, "Pool.Example");
    EXPECT_FALSE(run.stayedOpenAfterOk);
}

TEST(AddServerDialog, RefusedNamesKeepTheEditorOpenWithAHintInItsLanguage)
{
    struct Case {
        QString typed;
        Language language;
        QString hint;  // empty: no hint, the editor just stays open
    };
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
        std::string name = "kept.example";
        const EditorRun run = runEditor(name, true, c.language, c.typed);
        EXPECT_TRUE(run.stayedOpenAfterOk) << c.typed.toStdString();
        EXPECT_EQ(run.hintAfterOk, c.hint);
        EXPECT_EQ(run.result, QDialog::Rejected);
        EXPECT_EQ(name, "kept.example");
    }
}

TEST(AddServerDialog, LongestDnsNameAndIPv6AddressesAreAccepted)
{
    const QString longest = QString(63, 'n') + '.' + QString(63, 't') + '.' + QString(63, 'p') + '.' + QString(61, 'o');
    for (const QString& typed : {longest, QString("[2001:db8::1]"), QString("2001:db8::123")}) {
        std::string name;
        const EditorRun run = runEditor(name, false, kEnglish, typed);
        EXPECT_EQ(run.result, QDialog::Accepted) << typed.toStdString();
        EXPECT_EQ(name, typed.toStdString());
    }
}

// Skinned like the program's other dialogs: no window frame, so no maximise button, and the
// cross on its own title strip declines.
TEST(AddServerDialog, IsSkinnedAndItsCrossCancels)
{
    std::string name = "kept.example";
    AddServerDialog editor;
    editor.pServerName = &name;
    editor.editMode = true;
    EXPECT_TRUE(editor.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(editor.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(editor.findChild<QLabel*>("nameLabel")->buddy(), editor.findChild<QLineEdit*>("nameEdit"));
    answerNextModal([](QWidget* modal) {
        modal->findChild<QLineEdit*>("nameEdit")->setText("other.example");
        click(modal->findChild<SkinnedButton*>("closeButton"));
    });
    EXPECT_EQ(editor.doModal(), QDialog::Rejected);
    EXPECT_EQ(name, "kept.example");
}

// A refusal's hint speaks of what was typed; once the user types again it is gone, and a
// deletion counts as typing.
TEST(AddServerDialog, TheHintClearsAsSoonAsTheUserTypes)
{
    const std::function<void(QLineEdit*)> edits[] = {
        [](QLineEdit* edit) { QTest::keyClicks(edit, "x"); },
        [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Backspace); },
    };
    for (const auto& edit : edits) {
        std::string name;
        AddServerDialog editor;
        editor.pServerName = &name;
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
            click(modal->findChild<QPushButton*>("cancelButton"));
        });
        editor.doModal();
        EXPECT_EQ(hintAfterRefusal, "A name cannot contain \";\".");
        EXPECT_EQ(hintAfterTyping, "");
    }
}

TEST(AddServerDialog, WithoutATextItIsNotShown)
{
    AddServerDialog editor;
    EXPECT_EQ(editor.doModal(), QDialog::Rejected);
    EXPECT_FALSE(editor.isVisible());
}

}  // namespace
}  // namespace velunor
