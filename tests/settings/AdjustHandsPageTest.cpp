// The hand-adjustment page: its 12:00:00 start, the walk of the focus through the fields, the
// clock following the fields, and the request it sends to the main window.
#include "support/FakePlatform.h"
#include "SettingsTestSupport.h"
#include "platform/Messages.h"
#include "signal/CSettingAdjustHands.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CNumEdit.h"
#include "ui/main/CAnalogClock.h"

namespace velunor {
namespace {

using test::Click;

// The page sits in an active top-level window and is given a fixed clock and a recorder in place
// of the main window. Type sends real key events to a field, and the tests then look at the focus,
// the hand time and the clock picture. Calibrate turns the hand time into a message, which Sent
// reads back from the recorder. The window must be active before a test starts, or the focus
// checks would mean nothing.
class AdjustHandsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(440, 194);
        page_ = new CSettingAdjustHands(&window_, clock_);
        page_->ApplyLanguage(0);
        page_->SetMainWindow(&mainWindow_);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    CNumEdit* Field(const char* name) { return page_->findChild<CNumEdit*>(name); }
    void Type(const char* field, const char* digits)
    {
        // Digits typed after this replace what the field showed: "10" typed over the initial "12"
        // gives hour 10.
        Field(field)->setFocus();
        QTest::keyClicks(Field(field), digits);
        QCoreApplication::processEvents();  // the fields post their notices
    }
    // wParam carries the address of a SYSTEMTIME as an integer, hence the cast. at() throws if no
    // message with that index was recorded.
    const SYSTEMTIME& Sent(size_t index) const
    {
        return *reinterpret_cast<const SYSTEMTIME*>(mainWindow_.Messages().at(index).wParam);
    }
    // Converted to QImage because images can be compared pixel by pixel with == and !=, which
    // QPixmap does not offer.
    QImage ClockPicture() { return page_->findChild<CAnalogClock*>("analogClock")->grab().toImage(); }

    // The clock and the recorder are declared before window_ and so destroyed after it: the page
    // was given both and goes away with its parent window_.
    test::FixedClock clock_{test::FixedClock::Utc(2026, 3, 14, 21, 45, 30, 250)};
    test::RecordingMessageTarget mainWindow_;
    QWidget window_;
    CSettingAdjustHands* page_ = nullptr;
};

TEST_F(AdjustHandsPageTest, StartsAtTwelveOClockOnTodaysDate)
{
    EXPECT_EQ(Field("hourEdit")->text(), "12");
    EXPECT_EQ(Field("minuteEdit")->text(), "00");
    EXPECT_EQ(Field("secondEdit")->text(), "00");
    // The clock stands at 2026-03-14 21:45:30.250. Its date is taken over, but its time is
    // replaced by noon, down to the milliseconds.
    const SYSTEMTIME& hands = page_->HandTime();
    EXPECT_EQ(hands.wYear, 2026);
    EXPECT_EQ(hands.wMonth, 3);
    EXPECT_EQ(hands.wDay, 14);
    EXPECT_EQ(hands.wHour, 12);
    EXPECT_EQ(hands.wMinute, 0);
    EXPECT_EQ(hands.wSecond, 0);
    EXPECT_EQ(hands.wMilliseconds, 0);
}

TEST_F(AdjustHandsPageTest, CalibrateSendsTheHandTimeSynchronously)
{
    Click(page_->findChild<CMyBitmapButton*>("calibrateButton"));
    const auto messages = mainWindow_.Messages();
    ASSERT_EQ(messages.size(), 1u);
    const auto& message = messages[0];
    EXPECT_EQ(message.msg, WM_ADJUST_HANDS);
    // With an address in wParam the message has to be handled before the call returns; a posted
    // one would be read later, when the time behind the address might have changed.
    EXPECT_FALSE(message.posted);
    EXPECT_EQ(message.lParam, 0);
    EXPECT_EQ(Sent(0).wHour, 12);
    EXPECT_EQ(Sent(0).wMinute, 0);
    EXPECT_EQ(Sent(0).wSecond, 0);
}

TEST_F(AdjustHandsPageTest, WithoutAMainWindowCalibrateDoesNothing)
{
    // Takes away the recorder that SetUp installed, so a click has no receiver and the recorder
    // must stay empty.
    page_->SetMainWindow(nullptr);
    Click(page_->findChild<CMyBitmapButton*>("calibrateButton"));
    EXPECT_TRUE(mainWindow_.Messages().empty());
}

TEST_F(AdjustHandsPageTest, TwoDigitsMoveTheFocusOnUntilTheSecondField)
{
    Type("hourEdit", "10");
    EXPECT_EQ(QApplication::focusWidget(), Field("minuteEdit"));
    Type("minuteEdit", "42");
    EXPECT_EQ(QApplication::focusWidget(), Field("secondEdit"));
    Type("secondEdit", "17");
    // The second field is the last one, so completing it leaves the focus where it is.
    EXPECT_EQ(QApplication::focusWidget(), Field("secondEdit"));

    Click(page_->findChild<CMyBitmapButton*>("calibrateButton"));
    ASSERT_EQ(mainWindow_.Messages().size(), 1u);
    EXPECT_EQ(Sent(0).wHour, 10);
    EXPECT_EQ(Sent(0).wMinute, 42);
    EXPECT_EQ(Sent(0).wSecond, 17);
}

TEST_F(AdjustHandsPageTest, ASingleDigitThatCannotGrowCompletesTheField)
{
    // No hour from 30 up exists, so 3 cannot be a first digit: the field pads it to 03 and passes
    // the focus on without waiting.
    Type("hourEdit", "3");
    EXPECT_EQ(Field("hourEdit")->text(), "03");
    EXPECT_EQ(QApplication::focusWidget(), Field("minuteEdit"));
    EXPECT_EQ(page_->HandTime().wHour, 3);
}

TEST_F(AdjustHandsPageTest, EveryAcceptedChangeRedrawsTheClock)
{
    const QImage atTwelve = ClockPicture();
    Type("minuteEdit", "1");  // still waiting for a second digit, but accepted
    EXPECT_EQ(page_->HandTime().wMinute, 1);
    const QImage oneMinutePast = ClockPicture();
    EXPECT_NE(oneMinutePast, atTwelve);
    // Typed without Type, so the focus is not set anew and the 0 joins the waiting 1 to make 10.
    QTest::keyClicks(Field("minuteEdit"), "0");
    QCoreApplication::processEvents();
    EXPECT_EQ(page_->HandTime().wMinute, 10);
    EXPECT_NE(ClockPicture(), oneMinutePast);
}

TEST_F(AdjustHandsPageTest, PicturesFollowTheLanguage)
{
    struct Case {
        int language;
        int background;
    };
    // Of these three values only 1 has its own picture; 2 shares the one for 0. SetUp applied 0,
    // so starting with 1 makes the first two rows real changes.
    for (const Case& c : {Case{1, 221}, Case{0, 222}, Case{2, 222}}) {
        page_->ApplyLanguage(c.language);
        EXPECT_EQ(page_->BackgroundId(), c.background) << c.language;
    }
}

TEST_F(AdjustHandsPageTest, PressOnTheBackgroundMovesTheFocusToTheButton)
{
    Field("hourEdit")->setFocus();
    // The point has to stay clear of the fields and the button, otherwise a child widget would
    // take the press.
    Click(page_, QPoint(420, 20));
    EXPECT_EQ(QApplication::focusWidget(), page_->findChild<CMyBitmapButton*>("calibrateButton"));
}

}  // namespace
}  // namespace velunor
