/*
 * Runs CWndShadow through the life of its parent widget: creation, moving, resizing, minimising,
 * hiding and destruction. Each fixture test gets a fresh parent and shadow, while the installed
 * probe and g_blendsAlpha are shared by the whole process and the flag is therefore reset around
 * each test. CreateAndShow() brings the pair to a common starting state, and the helpers then read
 * the shadow's visibility, expected place and edge pixels. Expected places are computed from the
 * parent's current geometry, so they stay valid after it has moved.
 */
#include "ui/controls/CWndShadow.h"

#include "ReviewPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velunor {
namespace {

// What the window system answers in these tests; the shadows ask it through the probe.
bool g_blendsAlpha = true;

// The shadow as it looks under its parent on a light desk: for review.
QImage OnDesk(const QImage& shadowPicture, const QRegion& parentShape)
{
    // Leaves 20 pixels around the parent on each side, enough for a shadow shifted by 8 to end
    // inside the picture.
    QImage desk(shadowPicture.size() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    desk.fill(QColor(232, 228, 220));
    QPainter painter(&desk);
    painter.drawImage(QPoint(28, 28), shadowPicture);
    // The clip keeps the parent's fill to its own shape, so shadow showing through cut-off corners
    // stays visible.
    painter.setClipRegion(parentShape.translated(20, 20));
    painter.fillRect(desk.rect(), QColor(58, 62, 68));
    return desk;
}

struct ShadowFixture : testing::Test {
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    CWndShadow shadow;

    ShadowFixture()
    {
        CWndShadow::InitializeShadows([] { return g_blendsAlpha; });
        g_blendsAlpha = true;
        parent->setGeometry(100, 120, 200, 150);
    }
    // Needed because a test may end with the flag at false, and tests outside this fixture do not
    // reset it.
    ~ShadowFixture() override { g_blendsAlpha = true; }

    // Must return void, as ASSERT_TRUE requires. A failed wait ends only this function, not the
    // test that called it.
    void CreateAndShow()
    {
        shadow.Create(parent.get());
        shadow.SetPosition(8, 8);
        parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
    }
    // The pointer is tested first because ShadowWindow() returns null once the parent is gone.
    bool ShadowShown() const { return shadow.ShadowWindow() && shadow.ShadowWindow()->isVisible(); }
    QRect ExpectedPlace() const { return parent->frameGeometry().translated(8, 8); }
    std::vector<int> AlphaAcrossRightBand()
    {
        const QImage picture = shadow.ShadowWindow()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        std::vector<int> alphas;
        for (int x = picture.width() - 8; x < picture.width(); ++x)
            alphas.push_back(qAlpha(picture.pixel(x, picture.height() / 2)));
        return alphas;
    }
};

TEST(WndShadow, InitializingTwiceIsRefused)
{
    // The result is ignored because an earlier test may have installed the probe already; either
    // way the next call is a repeated one and must fail.
    CWndShadow::InitializeShadows([] { return g_blendsAlpha; });
    EXPECT_FALSE(CWndShadow::InitializeShadows([] { return false; }));
}

TEST_F(ShadowFixture, ShowsBesideItsParentWithTheBlurredBand)
{
    CreateAndShow();
    ASSERT_TRUE(ShadowShown());
    EXPECT_EQ(shadow.Status(), CWndShadow::Enabled | CWndShadow::Visible | CWndShadow::ParentVisible);
    EXPECT_EQ(shadow.ShadowWindow()->geometry(), ExpectedPlace());
    // Columns 192 to 194 hold the full 150, then the alpha falls by about 25 a column to 24 at the
    // outermost, 199.
    EXPECT_EQ(AlphaAcrossRightBand(), (std::vector<int>{150, 150, 150, 125, 100, 75, 50, 24}));
    // Mouse input has to pass through the shadow to whatever lies beneath it.
    EXPECT_TRUE(shadow.ShadowWindow()->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(shadow.ShadowWindow()->testAttribute(Qt::WA_TranslucentBackground));
}

TEST_F(ShadowFixture, OffsetsOutsideTwentyPixelsAreRefusedAndChangeNothing)
{
    CreateAndShow();
    EXPECT_FALSE(shadow.SetPosition(21, 0));
    EXPECT_FALSE(shadow.SetPosition(0, -21));
    // Still the offset (8, 8) from CreateAndShow(): a refused call must not keep even the
    // coordinate that was in range.
    EXPECT_EQ(shadow.ShadowWindow()->geometry(), ExpectedPlace());
    EXPECT_TRUE(shadow.SetPosition(-20, 20));
    EXPECT_EQ(shadow.ShadowWindow()->geometry(), parent->frameGeometry().translated(-20, 20));
}

TEST_F(ShadowFixture, FollowsItsParentsMoves)
{
    CreateAndShow();
    parent->move(300, 40);
    // Lets events queued by the move run before the shadow's place is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(shadow.ShadowWindow()->geometry(), ExpectedPlace());
}

TEST_F(ShadowFixture, MinimisingHidesAndRestoringShowsAgain)
{
    CreateAndShow();
    parent->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ShadowShown());
    EXPECT_FALSE(shadow.Status() & CWndShadow::Visible);
    parent->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShadowShown());
    EXPECT_EQ(shadow.ShadowWindow()->geometry(), ExpectedPlace());
}

TEST_F(ShadowFixture, HidingTheParentHidesTheShadow)
{
    CreateAndShow();
    parent->hide();
    EXPECT_FALSE(ShadowShown());
    EXPECT_EQ(shadow.Status(), CWndShadow::Enabled);
    parent->show();
    EXPECT_TRUE(ShadowShown());
}

TEST_F(ShadowFixture, ShrinkingFollowsAtOnceAndGrowingAtTheNextPaint)
{
    CreateAndShow();
    parent->resize(150, 100);
    EXPECT_EQ(shadow.ShadowWindow()->size(), QSize(150, 100));
    parent->resize(260, 180);
    // Growth waits for the parent's paint: the shadow keeps its old size until repaint(), which
    // paints at once rather than queueing an update.
    EXPECT_EQ(shadow.ShadowWindow()->size(), QSize(150, 100));
    parent->repaint();
    EXPECT_EQ(shadow.ShadowWindow()->size(), QSize(260, 180));
}

TEST_F(ShadowFixture, RoundedParentLeavesItsCornersUnshaded)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, 200, 150), 8, 8);
    // Set before the shadow is created, so the shape is already there when the shadow is first
    // drawn. The polygon turns the curved corners into whole-pixel points that QRegion can take.
    parent->setMask(QRegion(path.toFillPolygon().toPolygon()));
    CreateAndShow();
    const QImage picture = shadow.ShadowWindow()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    KeepForReview(OnDesk(picture, parent->mask()), QStringLiteral("shadow-rounded"));
    // Under the parent's rounded lower-right corner the shadow shows; under the parent, none.
    EXPECT_GT(qAlpha(picture.pixel(190, 140)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(100, 70)), 0);
    // The same values as for a square parent, since row 75 lies far from the 8 pixel corners.
    EXPECT_EQ(AlphaAcrossRightBand(), (std::vector<int>{150, 150, 150, 125, 100, 75, 50, 24}));
}

TEST_F(ShadowFixture, StaysHiddenWhileTheWindowSystemCannotBlendAndFollowsItsChanges)
{
    // Has to come before CreateAndShow(), as the fixture's constructor has just set the flag to
    // true.
    g_blendsAlpha = false;
    CreateAndShow();
    // The window is created even when it may not be shown, so a later change only has to show it.
    ASSERT_NE(shadow.ShadowWindow(), nullptr);
    EXPECT_FALSE(ShadowShown());
    EXPECT_EQ(shadow.Status(), CWndShadow::Enabled | CWndShadow::DisabledByWindowSystem);
    g_blendsAlpha = true;
    // Static, so it is called without naming a shadow and still reaches the one that exists;
    // setting the flag alone notifies nobody.
    CWndShadow::WindowSystemChanged();
    EXPECT_TRUE(ShadowShown());
    EXPECT_EQ(shadow.ShadowWindow()->geometry(), ExpectedPlace());
    g_blendsAlpha = false;
    CWndShadow::WindowSystemChanged();
    EXPECT_FALSE(ShadowShown());
}

TEST_F(ShadowFixture, GoesWithItsParent)
{
    CreateAndShow();
    const QPointer<QWidget> window = shadow.ShadowWindow();
    parent.reset();
    EXPECT_TRUE(window.isNull());
    // The shadow object outlives its window here and must answer null rather than a dangling
    // pointer.
    EXPECT_EQ(shadow.ShadowWindow(), nullptr);
    CWndShadow::WindowSystemChanged();  // must not touch the parent that is gone
}

}  // namespace
}  // namespace velunor
