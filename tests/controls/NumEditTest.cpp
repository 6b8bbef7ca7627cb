#include "SkinStrips.h"
#include "support/FakePlatform.h"
#include "platform/Messages.h"
#include "ui/controls/CNumEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

class NumEditWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        hours = new CNumEdit(&parent);
        hours->setGeometry(10, 10, 40, 24);
        hours->SetMessageTarget(&target);
        hours->SetupField(1, 12, 12, 2);
        other = new QLineEdit(&parent);
        other->setGeometry(10, 50, 40, 24);
        parent.ShowAndWait();
        parent.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    }
    void Enter()
    {
        hours->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        target.Clear();
    }
    void Leave()
    {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    std::vector<uint32_t> Posted() { return target.Numbers(); }

    ParentWindow parent;
    RecordingMessageTarget target;
    CNumEdit* hours = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(NumEditWidget, SetupShowsTheFallbackInArial)
{
    Leave();
    EXPECT_EQ(hours->text(), "12");
    EXPECT_EQ(hours->Value(), 12);
    EXPECT_EQ(hours->maxLength(), 2);
    EXPECT_EQ(hours->font().family(), "Arial");
}

TEST_F(NumEditWidget, EnteringEmptiesAndLeavingRestores)
{
    Enter();
    EXPECT_EQ(hours->text(), "");
    EXPECT_TRUE(Posted().empty());
    Leave();
    EXPECT_EQ(hours->text(), "12");
    EXPECT_EQ(hours->Value(), 12);
}

TEST_F(NumEditWidget, ADigitThatCannotTakeASecondCompletesAtOnce)
{
    Enter();
    QTest::keyClicks(hours, "3");
    EXPECT_EQ(hours->text(), "03");
    EXPECT_EQ(hours->Value(), 3);
    const auto messages = target.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].msg, WM_NUMEDIT_FILLED);
    EXPECT_TRUE(messages[0].posted);
    EXPECT_EQ(messages[0].wParam, reinterpret_cast<uintptr_t>(hours));
    EXPECT_EQ(messages[0].lParam, 0);
}

TEST_F(NumEditWidget, TooLargeBecomesTheFallback)
{
    Enter();
    QTest::keyClicks(hours, "1");
    EXPECT_EQ(Posted(), std::vector<uint32_t>{WM_NUMEDIT_CHANGED});
    QTest::keyClicks(hours, "5");
    EXPECT_EQ(hours->text(), "12");
    EXPECT_EQ(Posted(), (std::vector<uint32_t>{WM_NUMEDIT_CHANGED, WM_NUMEDIT_FILLED}));
}

TEST_F(NumEditWidget, LettersPunctuationAndControlCharactersNeverArrive)
{
    Enter();
    QTest::keyClicks(hours, "a.-");
    QTest::keyClick(hours, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(hours->text(), "");
    EXPECT_TRUE(Posted().empty());
}

TEST_F(NumEditWidget, ASingleZeroWaitsAndLeavesAsDoubleZero)
{
    Enter();
    QTest::keyClicks(hours, "0");
    EXPECT_EQ(hours->text(), "0");
    EXPECT_EQ(hours->Value(), 0);
    Leave();
    EXPECT_EQ(hours->text(), "00");
}

TEST_F(NumEditWidget, AFullFieldIsOverwrittenAtTheCaret)
{
    Enter();
    QTest::keyClicks(hours, "3");  // "03", caret at the start
    target.Clear();
    QTest::keyClicks(hours, "1");  // "13" is too large
    EXPECT_EQ(hours->text(), "12");
    EXPECT_EQ(Posted(), std::vector<uint32_t>{WM_NUMEDIT_FILLED});
    EXPECT_EQ(hours->cursorPosition(), 1);
    QTest::keyClicks(hours, "0");  // "10"
    EXPECT_EQ(hours->text(), "10");
    EXPECT_EQ(hours->Value(), 10);
}

TEST_F(NumEditWidget, BackspaceDeletesTheCharacterBeforeTheCaret)
{
    Enter();
    QTest::keyClicks(hours, "11");
    QTest::keyClick(hours, Qt::Key_Left);
    target.Clear();
    QTest::keyClick(hours, Qt::Key_Backspace);
    EXPECT_EQ(hours->text(), "1");
    EXPECT_EQ(hours->Value(), 1);
    EXPECT_EQ(Posted(), std::vector<uint32_t>{WM_NUMEDIT_CHANGED});
}

TEST_F(NumEditWidget, MinutesCompleteSixToNine)
{
    CNumEdit minutes(&parent);
    minutes.setGeometry(60, 10, 40, 24);
    minutes.SetMessageTarget(&target);
    minutes.SetupField(0, 59, 0, 2);
    minutes.show();
    minutes.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(&minutes, "7");
    EXPECT_EQ(minutes.text(), "07");
    Leave();
    minutes.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(&minutes, "5");
    EXPECT_EQ(minutes.text(), "5");
    QTest::keyClicks(&minutes, "9");
    EXPECT_EQ(minutes.text(), "59");
    EXPECT_EQ(minutes.Value(), 59);
}

TEST_F(NumEditWidget, WithoutATargetNothingIsPosted)
{
    hours->SetMessageTarget(nullptr);
    Enter();
    QTest::keyClicks(hours, "4");
    EXPECT_EQ(hours->text(), "04");
    EXPECT_TRUE(Posted().empty());
}

}  // namespace
}  // namespace velunor::test
