#include "SkinStrips.h"
#include "gui/skin/SkinnedButton.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

struct FrameCase {
    ButtonState state;
    bool enabled;
    bool hasCheckedFrames;
    bool checked;
    int frame;
};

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
    EXPECT_TRUE(plain.releaseClicks(true));
    EXPECT_FALSE(plain.releaseClicks(false));

    ButtonMouseTracker leftAndBack;
    leftAndBack.pointerMoved();
    leftAndBack.pressed();
    leftAndBack.pointerLeft();
    leftAndBack.pointerMoved();
    EXPECT_EQ(leftAndBack.state(), ButtonState::Hover);
    EXPECT_FALSE(leftAndBack.releaseClicks(true));
    leftAndBack.released(false);
    EXPECT_EQ(leftAndBack.state(), ButtonState::Normal);
}

class ButtonWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        button = new SkinnedButton(&parent);
        button->move(20, 30);
        ASSERT_TRUE(button->setSkin(frameStrip(4, {24, 21}), kColorKeyRed));
        parent.showAndWait();
    }
    int shownFrame() { return frameOfColor(parent.pixelAt(button->pos() + QPoint(12, 10))); }

    ParentWindow parent;
    SkinnedButton* button = nullptr;
};

TEST_F(ButtonWidget, SizesToOneFrameAndShowsTheNormalFrame)
{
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
    EXPECT_EQ(button->state(), ButtonState::Hover);
}

TEST_F(ButtonWidget, ShowsThePressedFrameWhileTheOwnerHandlesTheClick)
{
    int frameDuringClick = -1;
    QObject::connect(button, &SkinnedButton::clicked, [&] { frameDuringClick = shownFrame(); });
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(frameDuringClick, 3);
}

TEST_F(ButtonWidget, PressLeaveAndReleaseOutsideSendsNothing)
{
    QSignalSpy clicks(button, &SkinnedButton::clicked);
    QTest::mouseMove(button, {5, 5});
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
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
    EXPECT_EQ(shownFrame(), 2);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {6, 6});
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ButtonWidget, IgnoresTheKeyboard)
{
    QSignalSpy clicks(button, &SkinnedButton::clicked);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ButtonWidget, DisabledShowsFrameZeroAndKeepsItsState)
{
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    button->setEnabled(false);
    EXPECT_EQ(shownFrame(), 0);
    button->setEnabled(true);
    EXPECT_EQ(shownFrame(), 3);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
}

TEST_F(ButtonWidget, CheckedFlagShowsOnlyOnAnEightFrameStrip)
{
    button->setChecked(true);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(shownFrame(), 1);

    ASSERT_TRUE(button->setSkin(frameStrip(8, {16, 17}), kColorKeyRed, true));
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
    strip.setPixelColor(24 + 3, 4, kKeyRed);  // inside the normal frame
    ASSERT_TRUE(button->setSkin(strip, kColorKeyRed));
    EXPECT_EQ(parent.pixelAt(button->pos() + QPoint(3, 4)), kParentColor);
    EXPECT_EQ(parent.pixelAt(button->pos() + QPoint(4, 4)), frameColor(1));
}

TEST_F(ButtonWidget, RemainderColumnsAreNeverShown)
{
    ASSERT_TRUE(button->setSkin(frameStrip(4, {24, 21}, 3), kColorKeyRed));
    EXPECT_EQ(button->size(), QSize(24, 21));
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    const QImage face = button->grab().toImage();
    for (int x = 0; x < 24; ++x)
        EXPECT_EQ(face.pixelColor(x, 10), frameColor(3)) << x;
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
}

TEST_F(ButtonWidget, FailedLoadDrawsNothingKeepsSizeAndStillClicks)
{
    QSignalSpy clicks(button, &SkinnedButton::clicked);
    EXPECT_FALSE(button->setSkin(-12345, kColorKeyRed));
    EXPECT_EQ(button->size(), QSize(24, 21));
    EXPECT_EQ(parent.pixelAt(button->pos() + QPoint(12, 10)), kParentColor);
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
}  // namespace velunor::test
