/*
 * Drives a NumberEdit for hours from 1 to 12 with real focus changes and key events, and checks
 * its text, its value and the order of its signals. enter() focuses the field, which empties it,
 * and clears the recorder; typing then produces changed or filled. leave() moves the focus to a
 * plain line edit, which makes the field restore or pad its text.
 */
#include "SkinStrips.h"
#include "support/FakePlatform.h"
#include "gui/skin/NumberEdit.h"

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
        hours = new NumberEdit(&parent);
        hours->setGeometry(10, 10, 40, 24);
        notices(hours);
        hours->setupField(1, 12, 12, 2);
        other = new QLineEdit(&parent);
        other->setGeometry(10, 50, 40, 24);
        parent.showAndWait();
        parent.activateWindow();
        // Focus events need an active window; a failure here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    }
    void enter()
    {
        hours->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Cleared last, so a test sees only the signals caused by what it does next.
        recorder.clear();
    }
    void leave()
    {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Records what a field signals.
    void notices(NumberEdit* field)
    {
        QObject::connect(field, &NumberEdit::changed, [this] { recorder.record("changed"); });
        QObject::connect(field, &NumberEdit::filled, [this] { recorder.record("filled"); });
    }
    std::vector<std::string> posted() { return recorder.events(); }

    // Outlives the window: a field that loses the focus as the window goes may still signal.
    SignalRecorder recorder;
    ParentWindow parent;
    // Both fields are children of parent, which deletes them.
    NumberEdit* hours = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(NumEditWidget, SetupShowsTheFallbackInArial)
{
    // The field may have received the focus when the window became active, and entering empties
    // it.
    leave();
    EXPECT_EQ(hours->text(), "12");
    EXPECT_EQ(hours->value(), 12);
    EXPECT_EQ(hours->maxLength(), 2);
    EXPECT_EQ(hours->font().family(), "Arial");
}

TEST_F(NumEditWidget, EnteringEmptiesAndLeavingRestores)
{
    enter();
    EXPECT_EQ(hours->text(), "");
    EXPECT_TRUE(posted().empty());
    leave();
    EXPECT_EQ(hours->text(), "12");
    EXPECT_EQ(hours->value(), 12);
}

TEST_F(NumEditWidget, ADigitThatCannotTakeASecondCompletesAtOnce)
{
    enter();
    // 30 would exceed 12, so 3 is complete and gets padded; writing 03 into the field adds no
    // second signal.
    QTest::keyClicks(hours, "3");
    EXPECT_EQ(hours->text(), "03");
    EXPECT_EQ(hours->value(), 3);
    EXPECT_EQ(posted(), std::vector<std::string>{"filled"});
}

TEST_F(NumEditWidget, TooLargeBecomesTheFallback)
{
    enter();
    QTest::keyClicks(hours, "1");
    EXPECT_EQ(posted(), std::vector<std::string>{"changed"});
    QTest::keyClicks(hours, "5");
    EXPECT_EQ(hours->text(), "12");
    EXPECT_EQ(posted(), (std::vector<std::string>{"changed", "filled"}));
}

TEST_F(NumEditWidget, LettersPunctuationAndControlCharactersNeverArrive)
{
    enter();
    QTest::keyClicks(hours, "a.-");
    QTest::keyClick(hours, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(hours->text(), "");
    EXPECT_TRUE(posted().empty());
}

TEST_F(NumEditWidget, ASingleZeroWaitsAndLeavesAsDoubleZero)
{
    enter();
    QTest::keyClicks(hours, "0");
    EXPECT_EQ(hours->text(), "0");
    EXPECT_EQ(hours->value(), 0);
    leave();
    EXPECT_EQ(hours->text(), "00");
}

TEST_F(NumEditWidget, AFullFieldIsOverwrittenAtTheCaret)
{
    enter();
    QTest::keyClicks(hours, "3");  // "03", caret at the start
    recorder.clear();
    // The 1 replaces the 0 of 03, and 13 falls back to 12. The caret ends after the first digit,
    // so the next 0 replaces the 2.
    QTest::keyClicks(hours, "1");  // "13" is too large
    EXPECT_EQ(hours->text(), "12");
    EXPECT_EQ(posted(), std::vector<std::string>{"filled"});
    EXPECT_EQ(hours->cursorPosition(), 1);
    QTest::keyClicks(hours, "0");  // "10"
    EXPECT_EQ(hours->text(), "10");
    EXPECT_EQ(hours->value(), 10);
}

TEST_F(NumEditWidget, BackspaceDeletesTheCharacterBeforeTheCaret)
{
    enter();
    QTest::keyClicks(hours, "11");
    // Puts the caret between the two digits, so Backspace removes the first one.
    QTest::keyClick(hours, Qt::Key_Left);
    recorder.clear();
    QTest::keyClick(hours, Qt::Key_Backspace);
    EXPECT_EQ(hours->text(), "1");
    EXPECT_EQ(hours->value(), 1);
    EXPECT_EQ(posted(), std::vector<std::string>{"changed"});
}

TEST_F(NumEditWidget, MinutesCompleteSixToNine)
{
    // Destroyed at the end of the test, before the fixture's parent, so the parent does not delete
    // it a second time.
    NumberEdit minutes(&parent);
    minutes.setGeometry(60, 10, 40, 24);
    notices(&minutes);
    minutes.setupField(0, 59, 0, 2);
    // A child added after its parent was shown stays hidden until it is shown itself.
    minutes.show();
    minutes.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(&minutes, "7");
    EXPECT_EQ(minutes.text(), "07");
    leave();
    // Entering again empties 07, so 5 starts a new number; it waits, since 50 to 59 fit.
    minutes.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(&minutes, "5");
    EXPECT_EQ(minutes.text(), "5");
    QTest::keyClicks(&minutes, "9");
    EXPECT_EQ(minutes.text(), "59");
    EXPECT_EQ(minutes.value(), 59);
}

}  // namespace
}  // namespace velunor::test
