#include "SkinStrips.h"
#include "ui/controls/CMyBitmapButton.h"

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

TEST(ButtonFrameIndex, FollowsStateEnabledAndCheckedFrames)
{
    const FrameCase cases[] = {
        {ButtonState::Normal, true, false, false, 1},
        {ButtonState::Hover, true, false, false, 2},
        {ButtonState::Pressed, true, false, false, 3},
        {ButtonState::Pressed, false, false, false, 0},
        {ButtonState::Hover, true, false, true, 2},  // no checked half on a 4-frame strip
        {ButtonState::Normal, true, true, true, 5},
        {ButtonState::Pressed, true, true, true, 7},
        {ButtonState::Hover, false, true, true, 4},
        {ButtonState::Hover, false, true, false, 0},
    };
    for (const FrameCase& c : cases) {
        EXPECT_EQ(ButtonFrameIndex(c.state, c.enabled, c.hasCheckedFrames, c.checked), c.frame)
            << int(c.state) << " enabled " << c.enabled << " 8 frames " << c.hasCheckedFrames
            << " checked " << c.checked;
    }
}

TEST(ButtonMouseTracker, ClickOnlyForAnUninterruptedPress)
{
    ButtonMouseTracker plain;
    plain.PointerMoved();
    EXPECT_EQ(plain.State(), ButtonState::Hover);
    plain.Pressed();
    plain.PointerMoved();  // moves while pressed keep the pressed look
    EXPECT_EQ(plain.State(), ButtonState::Pressed);
    EXPECT_TRUE(plain.ReleaseClicks(true));
    EXPECT_FALSE(plain.ReleaseClicks(false));

    ButtonMouseTracker leftAndBack;
    leftAndBack.PointerMoved();
    leftAndBack.Pressed();
    leftAndBack.PointerLeft();
    leftAndBack.PointerMoved();
    EXPECT_EQ(leftAndBack.State(), ButtonState::Hover);
    EXPECT_FALSE(leftAndBack.ReleaseClicks(true));
    leftAndBack.Released(false);
    EXPECT_EQ(leftAndBack.State(), ButtonState::Normal);
}

class ButtonWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        button = new CMyBitmapButton(&parent);
        button->move(20, 30);
        ASSERT_TRUE(button->SetSkin(FrameStrip(4, {24, 21}), kColorKeyRed));
        parent.ShowAndWait();
    }
    int ShownFrame() { return FrameOfColor(parent.PixelAt(button->pos() + QPoint(12, 10))); }

    ParentWindow parent;
    CMyBitmapButton* button = nullptr;
};

TEST_F(ButtonWidget, SizesToOneFrameAndShowsTheNormalFrame)
{
    EXPECT_EQ(button->size(), QSize(24, 21));
    EXPECT_EQ(ShownFrame(), 1);
}

TEST_F(ButtonWidget, HoverPressAndReleaseClickOnce)
{
    QSignalSpy clicks(button, &CMyBitmapButton::clicked);
    QTest::mouseMove(button, {5, 5});
    EXPECT_EQ(ShownFrame(), 2);
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(ShownFrame(), 3);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button->State(), ButtonState::Hover);
}

TEST_F(ButtonWidget, ShowsThePressedFrameWhileTheOwnerHandlesTheClick)
{
    int frameDuringClick = -1;
    QObject::connect(button, &CMyBitmapButton::clicked, [&] { frameDuringClick = ShownFrame(); });
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(frameDuringClick, 3);
}

TEST_F(ButtonWidget, PressLeaveAndReleaseOutsideSendsNothing)
{
    QSignalSpy clicks(button, &CMyBitmapButton::clicked);
    QTest::mouseMove(button, {5, 5});
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(button, {60, 5});
    EXPECT_EQ(button->State(), ButtonState::Normal);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {60, 5});
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(ShownFrame(), 1);
}

TEST_F(ButtonWidget, PressLeaveComeBackAndReleaseSendsNothing)
{
    QSignalSpy clicks(button, &CMyBitmapButton::clicked);
    QTest::mouseMove(button, {5, 5});
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(button, {60, 5});
    QTest::mouseMove(button, {6, 6});
    EXPECT_EQ(ShownFrame(), 2);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {6, 6});
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ButtonWidget, IgnoresTheKeyboard)
{
    QSignalSpy clicks(button, &CMyBitmapButton::clicked);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ButtonWidget, DisabledShowsFrameZeroAndKeepsItsState)
{
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    button->setEnabled(false);
    EXPECT_EQ(ShownFrame(), 0);
    button->setEnabled(true);
    EXPECT_EQ(ShownFrame(), 3);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
}

TEST_F(ButtonWidget, CheckedFlagShowsOnlyOnAnEightFrameStrip)
{
    button->SetChecked(true);
    EXPECT_TRUE(button->IsChecked());
    EXPECT_EQ(ShownFrame(), 1);

    ASSERT_TRUE(button->SetSkin(FrameStrip(8, {16, 17}), kColorKeyRed, true));
    EXPECT_EQ(button->size(), QSize(16, 17));
    EXPECT_EQ(ShownFrame(), 5);
    button->setEnabled(false);
    EXPECT_EQ(ShownFrame(), 4);
    button->SetChecked(false);
    EXPECT_EQ(ShownFrame(), 0);
}

TEST_F(ButtonWidget, KeyColouredPixelsLeaveTheParentVisible)
{
    QImage strip = FrameStrip(4, {24, 21});
    strip.setPixelColor(24 + 3, 4, kKeyRed);  // inside the normal frame
    ASSERT_TRUE(button->SetSkin(strip, kColorKeyRed));
    EXPECT_EQ(parent.PixelAt(button->pos() + QPoint(3, 4)), kParentColor);
    EXPECT_EQ(parent.PixelAt(button->pos() + QPoint(4, 4)), FrameColor(1));
}

TEST_F(ButtonWidget, RemainderColumnsAreNeverShown)
{
    ASSERT_TRUE(button->SetSkin(FrameStrip(4, {24, 21}, 3), kColorKeyRed));
    EXPECT_EQ(button->size(), QSize(24, 21));
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    const QImage face = button->grab().toImage();
    for (int x = 0; x < 24; ++x)
        EXPECT_EQ(face.pixelColor(x, 10), FrameColor(3)) << x;
    QTest::mouseRelease(button, Qt::LeftButton, {}, {5, 5});
}

TEST_F(ButtonWidget, FailedLoadDrawsNothingKeepsSizeAndStillClicks)
{
    QSignalSpy clicks(button, &CMyBitmapButton::clicked);
    EXPECT_FALSE(button->SetSkin(-12345, kColorKeyRed));
    EXPECT_EQ(button->size(), QSize(24, 21));
    EXPECT_EQ(parent.PixelAt(button->pos() + QPoint(12, 10)), kParentColor);
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
}  // namespace velunor::test
