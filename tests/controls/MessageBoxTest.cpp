#include "ui/controls/CMyMessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

struct CaptionCase {
    int style;
    int language;
    const char* first;
    const char* second;
};

TEST(MessageBoxCaptions, ByStyleAndLanguage)
{
    const CaptionCase cases[] = {
        {MB_YESNO, 0, "Yes", "No"},       {MB_OKCANCEL, 0, "OK", "Cancel"},
        {MB_OK, 0, "OK", "Cancel"},       {MB_YESNO, 1, "确定", "取消"},
        {MB_OKCANCEL, 1, "确定", "取消"}, {MB_YESNO, 7, "确定", "取消"},
    };
    for (const CaptionCase& c : cases) {
        const MessageBoxCaptions captions = CaptionsFor(c.style, c.language);
        EXPECT_STREQ(captions.first, c.first) << c.style << " " << c.language;
        EXPECT_STREQ(captions.second, c.second) << c.style << " " << c.language;
    }
}

struct Seen {
    QString title, text, first, second;
};

// Runs ShowMessage; while the box is up, records what it shows and answers with `answer`.
int AskAndAnswer(CMyMessageBox& box, const char* text, const char* caption, int style,
                 int language, const std::function<void(CMyMessageBox&)>& answer, Seen& seen)
{
    QTimer::singleShot(0, &box, [&] {
        seen.title = box.windowTitle();
        seen.text = box.findChild<QLabel*>("text")->text();
        seen.first = box.findChild<QPushButton*>("ok")->text();
        seen.second = box.findChild<QPushButton*>("cancel")->text();
        answer(box);
    });
    return box.ShowMessage(text, caption, style, language);
}

void Click(CMyMessageBox& box, const char* name)
{
    QTest::mouseClick(box.findChild<QPushButton*>(name), Qt::LeftButton);
}

TEST(MessageBoxDialog, EnglishYesNoAnsweredYes)
{
    CMyMessageBox box;
    Seen seen;
    const int result = AskAndAnswer(box, "Are you sure you want to delete?", "Confirm detele",
                                    MB_YESNO, 0, [](CMyMessageBox& b) { Click(b, "ok"); }, seen);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(seen.title, "Confirm detele");
    EXPECT_EQ(seen.text, "Are you sure you want to delete?");
    EXPECT_EQ(seen.first, "Yes");
    EXPECT_EQ(seen.second, "No");
}

TEST(MessageBoxDialog, ChineseAnsweredWithTheSecondButton)
{
    CMyMessageBox box;
    Seen seen;
    const int result =
        AskAndAnswer(box, "确定要删除列表中所选中的NTP服务器地址吗?", "删除确认", MB_YESNO, 1,
                     [](CMyMessageBox& b) { Click(b, "cancel"); }, seen);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(seen.title, QString::fromUtf8("删除确认"));
    EXPECT_EQ(seen.first, QString::fromUtf8("确定"));
    EXPECT_EQ(seen.second, QString::fromUtf8("取消"));
}

TEST(MessageBoxDialog, EscapeAndCloseAnswerCancel)
{
    CMyMessageBox box;
    Seen seen;
    EXPECT_EQ(AskAndAnswer(box, "q", "c", MB_YESNO, 0,
                           [](CMyMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, seen),
              IDCANCEL);
    EXPECT_EQ(AskAndAnswer(box, "q", "c", MB_YESNO, 0, [](CMyMessageBox& b) { b.close(); }, seen),
              IDCANCEL);
}

TEST(MessageBoxDialog, EnterAnswersTheDefaultFirstButton)
{
    CMyMessageBox box;
    Seen seen;
    EXPECT_EQ(AskAndAnswer(box, "q", "c", MB_OKCANCEL, 0,
                           [](CMyMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, seen),
              IDOK);
    EXPECT_EQ(seen.first, "OK");
}

TEST(MessageBoxDialog, NullTextsKeepThePreviousOnes)
{
    CMyMessageBox box;
    Seen seen;
    AskAndAnswer(box, "first question", "first caption", MB_YESNO, 0,
                 [](CMyMessageBox& b) { Click(b, "ok"); }, seen);
    AskAndAnswer(box, nullptr, nullptr, MB_OKCANCEL, 0, [](CMyMessageBox& b) { Click(b, "ok"); },
                 seen);
    EXPECT_EQ(seen.title, "first caption");
    EXPECT_EQ(seen.text, "first question");
    EXPECT_EQ(seen.first, "OK");
}

}  // namespace
}  // namespace velunor::test
