/*
 * Exercises a shadow window that trails a parent widget: where it lies, when it shows, what its
 * pixels hold and how it ends. The fixture owns a frameless 200 x 150 parent and its shadow, and
 * installs a probe that reads g_blendsAlpha, so a test changes the window system's answer by
 * setting that flag. Most tests attach the shadow, show the parent, act on it and then compare the
 * shadow's geometry, status bits or alpha values. A shadow that already exists is told of a
 * changed flag through windowSystemChanged().
 */
#include "gui/skin/WindowShadow.h"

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
QImage onDesk(const QImage& shadowPicture, const QRegion& parentShape)
{
    QImage desk(shadowPicture.size() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    desk.fill(QColor(232, 228, 220));
    QPainter painter(&desk);
    // 28 is the 20 pixel margin plus the 8 pixel offset the fixture gives the shadow. The parent's
    // shape is painted afterwards at 20, so it covers the shadow as the real window would.
    painter.drawImage(QPoint(28, 28), shadowPicture);
    painter.setClipRegion(parentShape.translated(20, 20));
    painter.fillRect(desk.rect(), QColor(58, 62, 68));
    return desk;
}

// parent is declared before shadow, so the shadow object is destroyed first unless a test resets
// parent itself.
struct ShadowFixture : testing::Test {
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    WindowShadow shadow;

    ShadowFixture()
    {
        // Refused once a probe is installed in this process, hence the ignored result. The lambda
        // reads the global at each call, so the flag can change after installation.
        WindowShadow::initializeShadows([] { return g_blendsAlpha; });
        g_blendsAlpha = true;
        parent->setGeometry(100, 120, 200, 150);
    }
    ~ShadowFixture() override { g_blendsAlpha = true; }

    void createAndShow()
    {
        shadow.create(parent.get());
        shadow.setPosition(8, 8);
        parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
    }
    bool shadowShown() const { return shadow.shadowWindow() && shadow.shadowWindow()->isVisible(); }
    QRect expectedPlace() const { return parent->frameGeometry().translated(8, 8); }
    // At an offset of 8 the parent covers columns 0 to 191 of a 200 wide shadow, so these last
    // eight are what sticks out on the right. They are read at half height, away from the corners.
    std::vector<int> alphaAcrossRightBand()
    {
        const QImage picture = shadow.shadowWindow()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        std::vector<int> alphas;
        for (int x = picture.width() - 8; x < picture.width(); ++x)
            alphas.push_back(qAlpha(picture.pixel(x, picture.height() / 2)));
        return alphas;
    }
};

TEST(WindowShadow, InitializingTwiceIsRefused)
{
    WindowShadow::initializeShadows([] { return g_blendsAlpha; });
    // This probe answers false: had it replaced the first one, shadows in later tests of the same
    // process would stay hidden.
    EXPECT_FALSE(WindowShadow::initializeShadows([] { return false; }));
}

TEST_F(ShadowFixture, ShowsBesideItsParentWithTheBlurredBand)
{
    createAndShow();
    ASSERT_TRUE(shadowShown());
    EXPECT_EQ(shadow.status(), WindowShadow::Enabled | WindowShadow::Visible | WindowShadow::ParentVisible);
    EXPECT_EQ(shadow.shadowWindow()->geometry(), expectedPlace());
    EXPECT_EQ(alphaAcrossRightBand(), (std::vector<int>{150, 150, 150, 125, 100, 75, 50, 24}));
    EXPECT_TRUE(shadow.shadowWindow()->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(shadow.shadowWindow()->testAttribute(Qt::WA_TranslucentBackground));
}

TEST_F(ShadowFixture, OffsetsOutsideTwentyPixelsAreRefusedAndChangeNothing)
{
    createAndShow();
    EXPECT_FALSE(shadow.setPosition(21, 0));
    EXPECT_FALSE(shadow.setPosition(0, -21));
    EXPECT_EQ(shadow.shadowWindow()->geometry(), expectedPlace());
    // The limit itself is accepted in both directions, where 21 was refused.
    EXPECT_TRUE(shadow.setPosition(-20, 20));
    EXPECT_EQ(shadow.shadowWindow()->geometry(), parent->frameGeometry().translated(-20, 20));
}

TEST_F(ShadowFixture, FollowsItsParentsMoves)
{
    createAndShow();
    parent->move(300, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(shadow.shadowWindow()->geometry(), expectedPlace());
}

TEST_F(ShadowFixture, MinimisingHidesAndRestoringShowsAgain)
{
    createAndShow();
    parent->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shadowShown());
    EXPECT_FALSE(shadow.status() & WindowShadow::Visible);
    parent->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shadowShown());
    EXPECT_EQ(shadow.shadowWindow()->geometry(), expectedPlace());
}

TEST_F(ShadowFixture, HidingTheParentHidesTheShadow)
{
    createAndShow();
    parent->hide();
    EXPECT_FALSE(shadowShown());
    // Enabled survives the hiding, so showing the parent again is enough to bring the shadow back
    // without another create().
    EXPECT_EQ(shadow.status(), WindowShadow::Enabled);
    parent->show();
    EXPECT_TRUE(shadowShown());
}

TEST_F(ShadowFixture, ShrinkingFollowsAtOnceAndGrowingAtTheNextPaint)
{
    createAndShow();
    parent->resize(150, 100);
    // Checked without processing events: a shadow still 200 wide would stick out 8 + 200 - 150 =
    // 58 pixels beside the smaller parent.
    EXPECT_EQ(shadow.shadowWindow()->size(), QSize(150, 100));
    parent->resize(260, 180);
    EXPECT_EQ(shadow.shadowWindow()->size(), QSize(150, 100));
    parent->repaint();
    EXPECT_EQ(shadow.shadowWindow()->size(), QSize(260, 180));
}

TEST_F(ShadowFixture, RoundedParentLeavesItsCornersUnshaded)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, 200, 150), 8, 8);
    parent->setMask(QRegion(path.toFillPolygon().toPolygon()));
    createAndShow();
    const QImage picture = shadow.shadowWindow()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    keepForReview(onDesk(picture, parent->mask()), QStringLiteral("shadow-rounded"));
    // Under the parent's rounded lower-right corner the shadow shows; under the parent, none.
    EXPECT_GT(qAlpha(picture.pixel(190, 140)), 0);
    // A shadow pixel lies 8 further right and down in the parent: (190, 140) is (198, 148),
    // outside the rounded corner, while (100, 70) is (108, 78), well inside the shape.
    EXPECT_EQ(qAlpha(picture.pixel(100, 70)), 0);
    EXPECT_EQ(alphaAcrossRightBand(), (std::vector<int>{150, 150, 150, 125, 100, 75, 50, 24}));
}

TEST_F(ShadowFixture, StaysHiddenWhileTheWindowSystemCannotBlendAndFollowsItsChanges)
{
    g_blendsAlpha = false;
    createAndShow();
    ASSERT_NE(shadow.shadowWindow(), nullptr);
    EXPECT_FALSE(shadowShown());
    // ParentVisible is not reported here although the parent is shown.
    EXPECT_EQ(shadow.status(), WindowShadow::Enabled | WindowShadow::DisabledByWindowSystem);
    g_blendsAlpha = true;
    WindowShadow::windowSystemChanged();
    EXPECT_TRUE(shadowShown());
    EXPECT_EQ(shadow.shadowWindow()->geometry(), expectedPlace());
    g_blendsAlpha = false;
    WindowShadow::windowSystemChanged();
    EXPECT_FALSE(shadowShown());
}

TEST_F(ShadowFixture, GoesWithItsParent)
{
    createAndShow();
    // QPointer clears itself when the widget is destroyed, which a plain pointer could not show.
    const QPointer<QWidget> window = shadow.shadowWindow();
    parent.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(shadow.shadowWindow(), nullptr);
    WindowShadow::windowSystemChanged();  // must not touch the parent that is gone
}

}  // namespace
}  // namespace velunor
