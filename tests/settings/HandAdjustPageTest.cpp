// The hand-adjustment page: its 12:00:00 start, the walk of the focus through the fields, the
// clock following the fields, and the request it sends to the main window.
#include "support/FakePlatform.h"
#include "SettingsTestSupport.h"
#include "gui/settings/HandAdjustPage.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/NumberEdit.h"
#include "gui/skin/AnalogClock.h"
#include "support/TestBitmaps.h"

namespace velunor {
namespace {

using test::click;

// The page announces a press on Calibrate by a signal carrying the hand positions, and SetUp
// connects it to a lambda that appends them to sent_. Tests type into the fields with key events,
// let the event loop run, and then compare hands(), the focus, the clock picture or sent_. SetUp
// waits for the window to become active, because the focus checks depend on it.
class HandAdjustPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(440, 194);
        page_ = new HandAdjustPage(&window_);
        page_->applyLanguage(Language::English);
        // The lambda writes to sent_ through `this`, so sent_ must outlive the page. It does: it
        // is declared before window_, which deletes the page as its child.
        QObject::connect(page_, &HandAdjustPage::handFrameRequested, [this](HandPositions hands) { sent_.push_back(hands); });
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    NumberEdit* field(const char* name) { return page_->findChild<NumberEdit*>(name); }
    void type(const char* name, const char* digits)
    {
        field(name)->setFocus();
        QTest::keyClicks(field(name), digits);
        QCoreApplication::processEvents();  // the page hears of the fields through its event loop
    }
    // The pixels are compared, so a test notices a redraw only if a hand has visibly moved.
    QImage clockPicture() { return page_->findChild<AnalogClock*>("analogClock")->grab().toImage(); }

    std::vector<HandPositions> sent_;
    QWidget window_;
    HandAdjustPage* page_ = nullptr;
};

TEST_F(HandAdjustPageTest, StartsAtTwelveOClockAndCalibrateAsksForThoseHands)
{
    EXPECT_EQ(field("hourEdit")->text(), "12");
    EXPECT_EQ(field("minuteEdit")->text(), "00");
    EXPECT_EQ(field("secondEdit")->text(), "00");
    EXPECT_EQ(page_->hands(), (HandPositions{12, 0, 0}));
    click(page_->findChild<SkinnedButton*>("calibrateButton"));
    // Comparing the whole vector also proves that one press gives exactly one request. The
    // parentheses around HandPositions keep the macro from splitting its arguments at the commas
    // in the braces.
    EXPECT_EQ(sent_, std::vector<HandPositions>{(HandPositions{12, 0, 0})});
}

TEST_F(HandAdjustPageTest, TwoDigitsMoveTheFocusOnUntilTheSecondField)
{
    type("hourEdit", "10");
    EXPECT_EQ(QApplication::focusWidget(), field("minuteEdit"));
    type("minuteEdit", "42");
    EXPECT_EQ(QApplication::focusWidget(), field("secondEdit"));
    type("secondEdit", "17");
    EXPECT_EQ(QApplication::focusWidget(), field("secondEdit"));

    click(page_->findChild<SkinnedButton*>("calibrateButton"));
    EXPECT_EQ(sent_, std::vector<HandPositions>{(HandPositions{10, 42, 17})});
}

TEST_F(HandAdjustPageTest, ASingleDigitThatCannotGrowCompletesTheField)
{
    // 3 cannot begin a two-digit hour, as 30 is already past 23, so the field is complete after
    // one key.
    type("hourEdit", "3");
    EXPECT_EQ(field("hourEdit")->text(), "03");
    EXPECT_EQ(QApplication::focusWidget(), field("minuteEdit"));
    EXPECT_EQ(page_->hands().hour, 3);
}

TEST_F(HandAdjustPageTest, EveryAcceptedChangeRedrawsTheClock)
{
    const QImage atTwelve = clockPicture();
    type("minuteEdit", "1");  // still waiting for a second digit, but accepted
    EXPECT_EQ(page_->hands().minute, 1);
    const QImage oneMinutePast = clockPicture();
    EXPECT_NE(oneMinutePast, atTwelve);
    // The field still has the focus and waits for its second digit, so the 0 follows the 1 and the
    // minute goes from 1 to 10.
    QTest::keyClicks(field("minuteEdit"), "0");
    QCoreApplication::processEvents();
    EXPECT_EQ(page_->hands().minute, 10);
    EXPECT_NE(clockPicture(), oneMinutePast);
}

TEST_F(HandAdjustPageTest, PicturesFollowTheLanguage)
{
    struct Case {
        Language language;
        Bitmap background;
    };
    // SetUp applied English, so taking Chinese first makes both rows a real change of picture.
    for (const Case& c : {Case{Language::Chinese, Bitmap::HandPageChinese}, Case{Language::English, Bitmap::HandPageEnglish}}) {
        page_->applyLanguage(c.language);
        EXPECT_EQ(page_->background(), c.background) << static_cast<int>(c.language);
    }
}

// A field emptied and left shows its earlier value again, and that is what the clock shows and
// Calibrate sends, whether the field was left first or Calibrate was pressed while it was empty.
TEST_F(HandAdjustPageTest, AnEmptiedFieldCountsWithTheValueItShowsAgain)
{
    // Two digits complete the field, which makes 45 the value that has to come back later.
    type("minuteEdit", "45");
    const QImage at45 = clockPicture();
    auto* calibrate = page_->findChild<SkinnedButton*>("calibrateButton");
    for (const bool leaveFirst : {true, false}) {
        // 3 can still grow to 30 to 39, so the field waits and keeps the focus, and Backspace can
        // empty it. A digit that completed the field would have moved the focus on. The value that
        // returns must be 45, not the 3 that stood there briefly.
        type("minuteEdit", "3");
        QTest::keyClick(field("minuteEdit"), Qt::Key_Backspace);
        QCoreApplication::processEvents();
        ASSERT_EQ(field("minuteEdit")->text(), "");
        if (leaveFirst) {
            field("secondEdit")->setFocus();
            // Run the event loop so that the page has heard of the restored value before the
            // picture is taken.
            QCoreApplication::processEvents();
            EXPECT_EQ(field("minuteEdit")->text(), "45");
            EXPECT_EQ(clockPicture(), at45) << "the clock shows the minute the field shows";
        }
        // In the second pass the minute field is still empty and focused here, so the press itself
        // must bring 45 back before the hands are sent.
        click(calibrate);
        EXPECT_EQ(field("minuteEdit")->text(), "45");
        // Stops the test before back() is called on an empty vector, which would be undefined.
        // sent_ keeps the requests of both passes, so back() is the latest one.
        ASSERT_FALSE(sent_.empty());
        EXPECT_EQ(sent_.back(), (HandPositions{12, 45, 0})) << (leaveFirst ? "left first" : "pressed while empty");
    }
}

TEST_F(HandAdjustPageTest, PressOnTheBackgroundMovesTheFocusToTheButton)
{
    field("hourEdit")->setFocus();
    // The press must land on bare background, since a field or button under the point would
    // receive it instead of the page.
    click(page_, QPoint(420, 20));
    EXPECT_EQ(QApplication::focusWidget(), page_->findChild<SkinnedButton*>("calibrateButton"));
}

}  // namespace
}  // namespace velunor
