/*
 * Checks the skinned button from its rules up to the live widget. The first tests drive the frame
 * choice, the mouse and Space tracking and the focus mark's memory as plain objects without a
 * window. The widget tests then send real mouse and key events to a button in a parent window and
 * read the result back as the colour of a pixel, since each frame of the test strip has a colour
 * of its own. Tests that need the keyboard wait for the window to become active before they set
 * the focus.
 */
#include "FocusCueCheck.h"
#include "KeyRecorder.h"
#include "SkinStrips.h"
#include "core/skin/SkinPalette.h"
#include "gui/skin/SkinnedButton.h"
#include "support/TestBitmaps.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

// One row of the frame table: the four inputs of buttonFrameIndex and the frame they must give.
struct FrameCase {
    ButtonState state;
    bool enabled;
    bool hasCheckedFrames;
    bool checked;
    int frame;
};

// Frames run disabled 0, normal 1, hover 2, pressed 3, and a checked box adds 4. Pressed and
// checked on eight frames is 3 + 4 = 7. Being disabled overrides the state but not the check, so a
// disabled checked box under the pointer gives 0 + 4 = 4.
TEST(buttonFrameIndex, FollowsStateEnabledAndCheckedFrames)
{
    const FrameCase cases[] = {
        {ButtonState::Normal, true, false, false, 1},
        {ButtonState::Hover, true, false, false, 2},
        {ButtonState::pressed, true, false, false, 3},
        {ButtonState::pressed, false, false, false, 0},
        {ButtonState::Hover, true, false, true, 2},  // no checked half on a 4-frame strip
        {ButtonState::Normal, true, true, true, 5},
        {ButtonState::pressed, true, true, true, 7},
        {ButtonState::Hover, false, true, true, 4},
        {ButtonState::Hover, false, true, false, 0},
    };
    for (const FrameCase& c : cases) {
        // The inputs are printed with a failure, because the frame number alone would not tell
        // which row went wrong.
        EXPECT_EQ(buttonFrameIndex(c.state, c.enabled, c.hasCheckedFrames, c.checked), c.frame)
            << int(c.state) << " enabled " << c.enabled << " 8 frames " << c.hasCheckedFrames
            << " checked " << c.checked;
    }
}

TEST(ButtonMouseTracker, ClickOnlyForAnUninterruptedPress)
{
    ButtonMouseTracker plain;
    plain.pointerMoved();
    EXPECT_EQ(plain.state(), ButtonState::Hover);
    plain.pressed();
    plain.pointerMoved();  // moves while pressed keep the pressed look
    EXPECT_EQ(plain.state(), ButtonState::pressed);
    // The flag tells whether the release falls on the button. Asking does not end the press: the
    // second question gets its answer from the flag alone.
    EXPECT_TRUE(plain.releaseClicks(true));
    EXPECT_FALSE(plain.releaseClicks(false));

    ButtonMouseTracker leftAndBack;
    leftAndBack.pointerMoved();
    leftAndBack.pressed();
    // Leaving cancels the press for good. Coming back shows hover, not pressed, and a release on
    // the button no longer clicks.
    leftAndBack.pointerLeft();
    leftAndBack.pointerMoved();
    EXPECT_EQ(leftAndBack.state(), ButtonState::Hover);
    EXPECT_FALSE(leftAndBack.releaseClicks(true));
    // A release off the button ends in the normal look, even though the last move had set hover.
    leftAndBack.released(false);
    EXPECT_EQ(leftAndBack.state(), ButtonState::Normal);
}

// Space and the mouse share one pressed look. Whatever ends that look between Space going down and
// coming up also takes away the click.
TEST(ButtonMouseTracker, SpaceClicksOnlyWhileThePressedLookLasts)
{
    struct Case {
        const char* between;
        std::function<void(ButtonMouseTracker&)> happen;
        bool clicks;
        ButtonState after;
    };
    const Case cases[] = {
        {"nothing", [](ButtonMouseTracker&) {}, true, ButtonState::Hover},
        {"the pointer left", [](ButtonMouseTracker& t) { t.pointerLeft(); }, false, ButtonState::Normal},
        {"a mouse click",
         [](ButtonMouseTracker& t) {
             // The mouse release ends the pressed look that Space had started, so letting go of
             // Space adds no second click.
             t.pressed();
             t.released(true);
         },
         false, ButtonState::Hover},
    };
    for (const Case& c : cases) {
        ButtonMouseTracker tracker;
        tracker.pointerMoved();
        tracker.spacePressed();
        EXPECT_EQ(tracker.state(), ButtonState::pressed) << c.between;
        c.happen(tracker);
        // The question has to come before spaceReleased, which ends the press; asked again
        // afterwards, the answer must be no.
        EXPECT_EQ(tracker.spaceReleaseClicks(), c.clicks) << c.between;
        tracker.spaceReleased();
        EXPECT_EQ(tracker.state(), c.after) << c.between;
        EXPECT_FALSE(tracker.spaceReleaseClicks()) << c.between;
    }
    ButtonMouseTracker away;
    // The pointer was never over this button, so it goes back to normal and not to hover.
    away.spacePressed();
    away.spaceReleased();
    EXPECT_EQ(away.state(), ButtonState::Normal);
}

TEST(KeyboardCue, ShowsOnceTheKeyboardGaveTheFocusOrWasUsed)
{
    struct Case {
        Qt::FocusReason in;
        bool shown;
    };
    for (const Case& c : {Case{Qt::TabFocusReason, true}, Case{Qt::BacktabFocusReason, true},
                          Case{Qt::ShortcutFocusReason, true}, Case{Qt::MouseFocusReason, false},
                          Case{Qt::ActiveWindowFocusReason, false}, Case{Qt::OtherFocusReason, false}}) {
        KeyboardCue cue;
        // The second argument says that the focus has really arrived, and shown takes whether the
        // control has it now. Without the focus there is no mark, whatever the reason was.
        cue.focusIn(c.in, true);
        EXPECT_EQ(cue.shown(true), c.shown) << c.in;
        EXPECT_FALSE(cue.shown(false)) << c.in;
        // One key press brings up the mark even when the mouse or the program gave the focus.
        cue.keyPressed();
        EXPECT_TRUE(cue.shown(true)) << c.in;
    }
    // The window going inactive or a popup borrowing the focus brings the mark back with it;
    // the focus moving on takes it.
    KeyboardCue cue;
    // The mark is first earned by Tab. The two rounds below leave and return for a borrowed
    // reason, which by itself would not show it, so it must have been remembered.
    cue.focusIn(Qt::TabFocusReason, true);
    for (Qt::FocusReason borrowed : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        cue.focusOut(borrowed);
        cue.focusIn(borrowed, true);
        EXPECT_TRUE(cue.shown(true)) << borrowed;
    }
    // Leaving by Tab is a real move, so the memory is wiped and a later focus from the program
    // starts without a mark.
    cue.focusOut(Qt::TabFocusReason);
    cue.focusIn(Qt::OtherFocusReason, true);
    EXPECT_FALSE(cue.shown(true));

    // What an opening dialog says before the focus is there.
    KeyboardCue opening;
    // A Tab reason without the focus must not be remembered, or the window's activation right
    // after it would show a mark nobody asked for.
    opening.focusIn(Qt::TabFocusReason, false);
    opening.focusIn(Qt::ActiveWindowFocusReason, true);
    EXPECT_FALSE(opening.shown(true));
}

// Puts one four-frame button at (20, 30) in a shown window. The window is the button's Qt parent
// and deletes it, so tests must not.
class ButtonWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        button = new SkinnedButton(&parent);
        button->move(20, 30);
        ASSERT_TRUE(button->setSkin(frameStrip(4, {24, 21}), velunor::palette::kKeyRed));
        // The window is shown last, which also shows the button made before it. Buttons added
        // later need their own show call.
        parent.showAndWait();
    }
    // Reads the window's picture at the middle of the 24 x 21 face and turns the colour back into
    // a frame number. The point also lies inside the 16 x 17 check box, so both skins can use it.
    int shownFrame() { return frameOfColor(parent.pixelAt(button->pos() + QPoint(12, 10))); }

    ParentWindow parent;
    SkinnedButton* button = nullptr;
};

TEST_F(ButtonWidget, SizesToOneFrameAndShowsTheNormalFrame)
{
    // The strip is four frames of 24 side by side, and only one of them gives the width.
    EXPECT_EQ(button->size(), QSize(24, 21));
    EXPECT_EQ(shownFrame(), 1);
}

TEST_F(ButtonWidget, HoverPressAndReleaseClickOnce)
{
    QSignalSpy clicks(button, &SkinnedButton::clicked);
    QTest::mouseMove(button, {5, 5});
    EXPECT_EQ(shownFrame(), 2);
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(shownFrame(), 3);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicks.count(), 1);
    // The pointer is still on the button after the release, so it falls back to hover and not to
    // normal.
    EXPECT_EQ(button->state(), ButtonState::Hover);
}

TEST_F(ButtonWidget, ShowsThePressedFrameWhileTheOwnerHandlesTheClick)
{
    // A value of -1 at the end would mean that the click never came.
    int frameDuringClick = -1;
    // The handler runs inside the release, before the button drops its pressed look, so the
    // owner's work happens with the button still down.
    QObject::connect(button, &SkinnedButton::clicked, [&] { frameDuringClick = shownFrame(); });
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(frameDuringClick, 3);
}

TEST_F(ButtonWidget, PressLeaveAndReleaseOutsideSendsNothing)
{
    QSignalSpy clicks(button, &SkinnedButton::clicked);
    QTest::mouseMove(button, {5, 5});
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    // x = 60 is beyond the 24 pixel width. The button is still held here, so the widget itself
    // must notice that the pointer has left.
    QTest::mouseMove(button, {60, 5});
    EXPECT_EQ(button->state(), ButtonState::Normal);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {60, 5});
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(shownFrame(), 1);
}

TEST_F(ButtonWidget, PressLeaveComeBackAndReleaseSendsNothing)
{
    QSignalSpy clicks(button, &SkinnedButton::clicked);
    QTest::mouseMove(button, {5, 5});
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(button, {60, 5});
    QTest::mouseMove(button, {6, 6});
    // Back on the button the frame is hover, not pressed, which tells the user that this press no
    // longer counts.
    EXPECT_EQ(shownFrame(), 2);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {6, 6});
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ButtonWidget, SpaceShowsThePressedFrameAndItsReleaseClicksOnceEnterClicksAtOnce)
{
    // Key focus and the focus mark depend on an active window, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    button->setFocus(Qt::TabFocusReason);
    std::vector<int> framesDuringClicks;
    // The list records both how many clicks came and which frame each one showed.
    QObject::connect(button, &SkinnedButton::clicked, [&] { framesDuringClicks.push_back(shownFrame()); });
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(shownFrame(), 3);
    QTest::keyPress(button, Qt::Key_Space, {}, -1);  // auto-repeat while held
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(framesDuringClicks, std::vector<int>{3});
    EXPECT_EQ(button->state(), ButtonState::Normal);
    // Both Enter keys click on the press itself, without waiting for the release, yet the handler
    // still sees frame 3.
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(framesDuringClicks, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(shownFrame(), 1);
}

TEST_F(ButtonWidget, KeysItDoesNotUseAndACheckBoxsEnterGoOnToTheWindow)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    // Records the keys that the button passes up, so the window can still use Escape, the arrows
    // and its shortcuts.
    KeyRecorder reachedWindow(parent);
    QSignalSpy clicks(button, &SkinnedButton::clicked);
    button->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Left, Qt::Key_Down, Qt::Key_A})
        QTest::keyClick(button, key);
    // With Alt held, Return is not a click and must go on to the window like the unused keys.
    QTest::keyClick(button, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(reachedWindow.keys(), (std::vector<int>{Qt::Key_Escape, Qt::Key_Left, Qt::Key_Down, Qt::Key_A, Qt::Key_Return}));
    EXPECT_EQ(clicks.count(), 0);

    // The same button becomes a check box. Return is now left to the window, where it can trigger
    // a default button, and only Space clicks.
    ASSERT_TRUE(button->setSkin(frameStrip(8, {16, 17}), velunor::palette::kKeyRed, true));
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(reachedWindow.keys().back(), Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonWidget, SpaceLetGoAfterTheFocusOrThePointerLeftClicksNothing)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    auto* other = new SkinnedButton(&parent);
    other->move(100, 30);
    ASSERT_TRUE(other->setSkin(frameStrip(4, {24, 21}), velunor::palette::kKeyRed));
    QSignalSpy clicks(button, &SkinnedButton::clicked);
    button->setFocus(Qt::TabFocusReason);
    QTest::keyPress(button, Qt::Key_Space);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shownFrame(), 1);
    QTest::keyRelease(other, Qt::Key_Space);

    button->setFocus(Qt::TabFocusReason);
    QTest::keyPress(button, Qt::Key_Space);
    // The pointer never was over the button here, so a leave event is sent by hand. It must cancel
    // a press made with Space just as it cancels one made with the mouse.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(shownFrame(), 1);
}

TEST_F(ButtonWidget, TabGivesTheFocusTheMouseNeverAndADisabledButtonIsPassedBy)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    auto* second = new SkinnedButton(&parent);
    second->move(100, 30);
    ASSERT_TRUE(second->setSkin(frameStrip(4, {24, 21}), velunor::palette::kKeyRed));
    auto* third = new SkinnedButton(&parent);
    third->move(150, 30);
    ASSERT_TRUE(third->setSkin(frameStrip(4, {24, 21}), velunor::palette::kKeyRed));
    // The parent is already visible, so children added now stay hidden, and out of the Tab order,
    // until they are shown.
    second->show();
    third->show();
    button->setFocus(Qt::TabFocusReason);
    // A click on the second button must leave the focus on the first, or the Tab steps below would
    // start from the wrong place.
    QTest::mouseClick(second, Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Backtab);
    EXPECT_TRUE(button->hasFocus());

    second->setEnabled(false);
    // With the second button disabled, Tab goes from the first straight to the third.
    QTest::keyClick(button, Qt::Key_Tab);
    EXPECT_TRUE(third->hasFocus());
    // Disabling the button that holds the focus takes both the focus and its mark away, and asking
    // for the focus again is refused.
    third->setEnabled(false);
    EXPECT_FALSE(third->hasFocus());
    EXPECT_FALSE(third->isFocusCueShown());
    third->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(third->hasFocus());
}

TEST_F(ButtonWidget, TheFocusMarkWaitsForTheKeyboardAndLeavesTheFaceAsItWas)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    // On a push button the mark lies three pixels inside each edge: 18 x 15 within the 24 x 21
    // face.
    const QRect pushButtonMark = button->rect().adjusted(3, 3, -3, -3);
    // Taken before the button ever has the focus, this is the picture that later grabs must match
    // outside the mark, or entirely when no mark is shown.
    const QImage plain = button->grab().toImage();
    button->setFocus(Qt::OtherFocusReason);  // as the program or the window's opening gives it
    EXPECT_FALSE(button->isFocusCueShown());
    EXPECT_EQ(button->grab().toImage(), plain);
    // The button does not use this key, but any key shows that the keyboard is in use and so
    // brings up the mark.
    QTest::keyClick(button, Qt::Key_A);
    EXPECT_TRUE(button->isFocusCueShown());
    EXPECT_TRUE(onlyTheFocusCueDiffers(plain, button->grab().toImage(), pushButtonMark));
    button->clearFocus();
    EXPECT_EQ(button->grab().toImage(), plain);
    button->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(onlyTheFocusCueDiffers(plain, button->grab().toImage(), pushButtonMark));

    // A check box is too small for an inset: the mark runs round the box.
    ASSERT_TRUE(button->setSkin(frameStrip(8, {16, 17}), velunor::palette::kKeyRed, true));
    // The button still has the focus and its mark from the step before, so the focus goes first to
    // get a clean picture of the box.
    button->clearFocus();
    const QImage box = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(onlyTheFocusCueDiffers(box, button->grab().toImage(), button->rect()));
}

TEST_F(ButtonWidget, DisabledShowsFrameZeroAndKeepsItsState)
{
    // The press is held while the button is disabled and enabled again: frame 0 only covers the
    // state, and frame 3 comes back after it.
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    button->setEnabled(false);
    EXPECT_EQ(shownFrame(), 0);
    button->setEnabled(true);
    EXPECT_EQ(shownFrame(), 3);
    // Ends the press so that no mouse button is left down when the test finishes.
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
}

TEST_F(ButtonWidget, CheckedFlagShowsOnlyOnAnEightFrameStrip)
{
    // A four-frame strip has no checked faces, so the flag is kept but the face stays at frame 1.
    // Once the eight-frame strip is set below, the same flag shows as 1 + 4 = 5.
    button->setChecked(true);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(shownFrame(), 1);

    ASSERT_TRUE(button->setSkin(frameStrip(8, {16, 17}), velunor::palette::kKeyRed, true));
    EXPECT_EQ(button->size(), QSize(16, 17));
    EXPECT_EQ(shownFrame(), 5);
    button->setEnabled(false);
    EXPECT_EQ(shownFrame(), 4);
    button->setChecked(false);
    EXPECT_EQ(shownFrame(), 0);
}

TEST_F(ButtonWidget, KeyColouredPixelsLeaveTheParentVisible)
{
    QImage strip = frameStrip(4, {24, 21});
    // The normal frame begins at column 24 of the strip, so this pixel is (3, 4) on the button.
    // Its neighbour at (4, 4) keeps the frame's colour, which shows that only the keyed pixel is
    // left out.
    strip.setPixelColor(24 + 3, 4, kKeyRed);  // inside the normal frame
    ASSERT_TRUE(button->setSkin(strip, velunor::palette::kKeyRed));
    EXPECT_EQ(parent.pixelAt(button->pos() + QPoint(3, 4)), kParentColor);
    EXPECT_EQ(parent.pixelAt(button->pos() + QPoint(4, 4)), frameColor(1));
}

TEST_F(ButtonWidget, RemainderColumnsAreNeverShown)
{
    // Three spare columns make the strip 4 * 24 + 3 = 99 wide, and the frame width must still come
    // out as 24.
    ASSERT_TRUE(button->setSkin(frameStrip(4, {24, 21}, 3), velunor::palette::kKeyRed));
    EXPECT_EQ(button->size(), QSize(24, 21));
    // The pressed frame is the last one, columns 72 to 95, and lies right beside the spare
    // columns, so a wrong width or offset would show up here first.
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    const QImage face = button->grab().toImage();
    for (int x = 0; x < 24; ++x)
        EXPECT_EQ(face.pixelColor(x, 10), frameColor(3)) << x;
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
}

TEST_F(ButtonWidget, FailedLoadDrawsNothingKeepsSizeAndStillClicks)
{
    QSignalSpy clicks(button, &SkinnedButton::clicked);
    // The earlier skin was good, so this also shows that a failed load drops the old face: the
    // parent's colour comes through while the size stays. Clicks do not depend on having a
    // picture.
    EXPECT_FALSE(button->setSkin(kUnknownBitmap, velunor::palette::kKeyRed));
    EXPECT_EQ(button->size(), QSize(24, 21));
    EXPECT_EQ(parent.pixelAt(button->pos() + QPoint(12, 10)), kParentColor);
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
}  // namespace velunor::test
