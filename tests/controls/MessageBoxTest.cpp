/*
 * Checks the captions chosen for button styles and languages, then drives a real message box
 * through its blocking call. askAndAnswer queues a callback before it opens the box; once the
 * box's event loop runs, the callback copies the shown texts into Seen and then performs the
 * scripted click, key press or close. The answer comes back as the return value, so a test can
 * compare both what was shown and what was returned. A script that left the box open would keep
 * its test from finishing.
 */
#include "gui/skin/SkinnedMessageBox.h"
#include "support/AccessibleTree.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

struct CaptionCase {
    MessageButtons buttons;
    Language language;
    const char* first;
    const char* second;
};

TEST(MessageBoxCaptions, ByStyleAndLanguage)
{
    // The Ok row still expects a second caption, and in Chinese YesNo and OkCancel expect the same
    // pair of words.
    const CaptionCase cases[] = {
        {MessageButtons::YesNo, Language::English, "Yes", "No"},       {MessageButtons::OkCancel, Language::English, "OK", "Cancel"},
        {MessageButtons::Ok, Language::English, "OK", "Cancel"},       {MessageButtons::YesNo, Language::Chinese, "确定", "取消"},
        {MessageButtons::OkCancel, Language::Chinese, "确定", "取消"},
    };
    for (const CaptionCase& c : cases) {
        const MessageBoxCaptions captions = captionsFor(c.buttons, c.language);
        // EXPECT_STREQ compares the characters and not the pointers; the casts print the enums as
        // numbers to tell which row failed.
        EXPECT_STREQ(captions.first, c.first) << static_cast<int>(c.buttons) << " " << static_cast<int>(c.language);
        EXPECT_STREQ(captions.second, c.second) << static_cast<int>(c.buttons) << " " << static_cast<int>(c.language);
    }
}

struct Seen {
    QString title, text, first, second;
};

// Runs showMessage; while the box is up, records what it shows and answers with `answer`.
MessageAnswer askAndAnswer(SkinnedMessageBox& box, const char* text, const char* caption, MessageButtons buttons,
                 Language language, const std::function<void(SkinnedMessageBox&)>& answer, Seen& seen)
{
    // Queued before showMessage, because that call does not return until the box is answered. The
    // references stay valid, since this frame waits in showMessage while the lambda runs.
    QTimer::singleShot(0, &box, [&] {
        seen.title = box.windowTitle();
        // The children are found by object name; findChild gives null for an unknown name, so a
        // rename in the box must be followed here.
        seen.text = box.findChild<QLabel*>("text")->text();
        seen.first = box.findChild<QPushButton*>("ok")->text();
        seen.second = box.findChild<QPushButton*>("cancel")->text();
        answer(box);
    });
    return box.showMessage(text, caption, buttons, language);
}

void click(SkinnedMessageBox& box, const char* name)
{
    QTest::mouseClick(box.findChild<QPushButton*>(name), Qt::LeftButton);
}

TEST(MessageBoxDialog, EnglishYesNoAnsweredYes)
{
    SkinnedMessageBox box;
    Seen seen;
    const MessageAnswer result = askAndAnswer(box, "Are you sure you want to delete?", "Confirm detele",
                                    MessageButtons::YesNo, Language::English, [](SkinnedMessageBox& b) { click(b, "ok"); }, seen);
    EXPECT_EQ(result, MessageAnswer::Accepted);
    EXPECT_EQ(seen.title, "Confirm detele");
    EXPECT_EQ(seen.text, "Are you sure you want to delete?");
    EXPECT_EQ(seen.first, "Yes");
    EXPECT_EQ(seen.second, "No");
}

TEST(MessageBoxDialog, ChineseAnsweredWithTheSecondButton)
{
    SkinnedMessageBox box;
    Seen seen;
    const MessageAnswer result =
        askAndAnswer(box, "确定要删除列表中所选中的NTP服务器地址吗?", "删除确认", MessageButtons::YesNo, Language::Chinese,
                     [](SkinnedMessageBox& b) { click(b, "cancel"); }, seen);
    EXPECT_EQ(result, MessageAnswer::Declined);
    EXPECT_EQ(seen.title, QString::fromUtf8("删除确认"));
    EXPECT_EQ(seen.first, QString::fromUtf8("确定"));
    EXPECT_EQ(seen.second, QString::fromUtf8("取消"));
}

TEST(MessageBoxDialog, ANoticeShowsItsOneButtonAndAQuestionAfterItShowsTwo)
{
    SkinnedMessageBox box;
    Seen seen;
    // Starts as the opposite of what the first run expects, so the check below passes only if the
    // callback ran and found the button hidden.
    bool secondShown = true;
    const auto answerOk = [&](SkinnedMessageBox& b) {
        // Read before the click: once the box is closed, its children count as invisible too.
        secondShown = b.findChild<QPushButton*>("cancel")->isVisible();
        click(b, "ok");
    };
    EXPECT_EQ(askAndAnswer(box, "Settings cannot be saved.", "Save settings", MessageButtons::Ok, Language::English, answerOk, seen),
              MessageAnswer::Accepted);
    EXPECT_FALSE(secondShown);
    // The same box is used again, so the button hidden by the notice has to come back.
    askAndAnswer(box, "q", "c", MessageButtons::YesNo, Language::English, answerOk, seen);
    EXPECT_TRUE(secondShown);
}

TEST(MessageBoxDialog, EscapeAndCloseAnswerCancel)
{
    SkinnedMessageBox box;
    Seen seen;
    EXPECT_EQ(askAndAnswer(box, "q", "c", MessageButtons::YesNo, Language::English,
                           [](SkinnedMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, seen),
              MessageAnswer::Declined);
    EXPECT_EQ(askAndAnswer(box, "q", "c", MessageButtons::YesNo, Language::English, [](SkinnedMessageBox& b) { b.close(); }, seen),
              MessageAnswer::Declined);
}

TEST(MessageBoxDialog, EnterAnswersTheDefaultFirstButton)
{
    SkinnedMessageBox box;
    Seen seen;
    // The key goes to the box and not to a button, so it is the dialog's default button that
    // answers.
    EXPECT_EQ(askAndAnswer(box, "q", "c", MessageButtons::OkCancel, Language::English,
                           [](SkinnedMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, seen),
              MessageAnswer::Accepted);
    EXPECT_EQ(seen.first, "OK");
}

TEST(MessageBoxDialog, TheSecondButtonFocusedByTabAnswersEnterAndSpaceItself)
{
    // Each key gets a new box, so the focus starts from the same place both times.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SkinnedMessageBox box;
        Seen seen;
        EXPECT_EQ(askAndAnswer(box, "q", "c", MessageButtons::YesNo, Language::English,
                               [key](SkinnedMessageBox& b) {
                                   // A step that fails leaves the box answered, and wrongly.
                                   const auto answerYesIfOpen = qScopeGuard([&b] {
                                       // ASSERT returns only from the lambda, which would leave
                                       // showMessage waiting. Accepting an open box ends the wait
                                       // with Accepted, so the Declined check fails instead of the
                                       // test hanging; after a working key press the box is
                                       // already hidden and nothing happens here.
                                       if (b.isVisible())
                                           b.accept();
                                   });
                                   b.activateWindow();
                                   ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
                                   // The focus widget is looked up again for each key, because Tab
                                   // moves the focus.
                                   QTest::keyClick(b.focusWidget(), Qt::Key_Tab);
                                   ASSERT_EQ(b.focusWidget()->objectName(), "cancel");
                                   QTest::keyClick(b.focusWidget(), key);
                               },
                               seen),
                  MessageAnswer::Declined)
            << key;
    }
}

TEST(MessageBoxDialog, NullTextsKeepThePreviousOnes)
{
    SkinnedMessageBox box;
    Seen seen;
    askAndAnswer(box, "first question", "first caption", MessageButtons::YesNo, Language::English,
                 [](SkinnedMessageBox& b) { click(b, "ok"); }, seen);
    // Null leaves title and text from the first run in place, while the button style is still
    // applied: the first caption goes from Yes to OK.
    askAndAnswer(box, nullptr, nullptr, MessageButtons::OkCancel, Language::English, [](SkinnedMessageBox& b) { click(b, "ok"); },
                 seen);
    EXPECT_EQ(seen.title, "first caption");
    EXPECT_EQ(seen.text, "first question");
    EXPECT_EQ(seen.first, "OK");
}

TEST(MessageBoxDialog, IsReadByItsCaptionTextAndButtonsInBothLanguages)
{
    struct Case {
        Language language;
        const char* text;
        const char* caption;
    };
    for (const Case& c : {Case{Language::English, "Delete the server?", "Delete"},
                          Case{Language::Chinese, "确定要删除吗?", "删除确认"}}) {
        // Taken from captionsFor, so this test checks only that the accessible names agree with
        // it; the words themselves are checked in MessageBoxCaptions.
        const MessageBoxCaptions buttons = captionsFor(MessageButtons::YesNo, c.language);
        SkinnedMessageBox box;
        box.setObjectName(QStringLiteral("box"));
        Seen seen;
        bool read = false;
        askAndAnswer(box, c.text, c.caption, MessageButtons::YesNo, c.language,
                     [&](SkinnedMessageBox& b) {
                         const std::vector<ExpectedControl> table{
                             {"box", QAccessible::Dialog, c.caption, c.caption, false},
                             {"text", QAccessible::StaticText, c.text, c.text, false},
                             {"ok", QAccessible::Button, buttons.first, buttons.first, true},
                             {"cancel", QAccessible::Button, buttons.second, buttons.second, true},
                         };
                         // A failed match does not stop the lambda, so the click below still
                         // closes the box.
                         EXPECT_TRUE(matchesTable(accessibleTree(b), table, false)) << c.caption;
                         read = true;
                         click(b, "cancel");
                     },
                     seen);
        EXPECT_TRUE(read) << c.caption;
    }
}

}  // namespace
}  // namespace velunor::test
