/*
 * Drives the help panel through its dock, and the About box directly, with real widgets and
 * simulated mouse and keys. The dock creates the panel on the first toggle; later toggles hide it
 * or show it again, and a showing toggle also sets language and position. The dock hears of the
 * owner's moves, restores and language changes only when a test calls the matching owner method,
 * so these calls must follow the change they report. Grabbed pictures are compared with the bitmap
 * resources.
 */
#include "gui/help/AboutDialog.h"
#include "gui/help/HelpPanel.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/HyperLink.h"
#include "gui/help/HelpPanelDock.h"
#include "gui/help/MakerWebAddress.h"

#include "platform/BitmapResources.h"
#include "ReviewPictures.h"

#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace velunor {
namespace {

constexpr Language kEnglish = Language::English;
constexpr Language kChinese = Language::Chinese;

// An owner window and the dock that serves it. The dock refers to the owner, so owner must stay
// declared first: it is then built before the dock and destroyed after it.
struct HelpFixture : testing::Test {
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    HelpPanelDock dock{*owner, true};

    HelpFixture()
    {
        // Top right corner at 40 + 650 = 690, 30; tests that don't move the owner expect the panel
        // there.
        owner->setGeometry(40, 30, 650, 630);
        owner->show();
    }
    // Valid only after a first toggle, since dock.panel() is null until then.
    HelpPanel& panel() { return *dock.panel(); }
    // Uses x + width, the first column past the owner. QRect::right() would give one less and
    // overlap the owner by a pixel.
    QPoint ownerTopRight() const { return {owner->x() + owner->width(), owner->y()}; }
};

TEST_F(HelpFixture, QuestionMarkTwiceShowsThenHidesThePanelBesideTheOwner)
{
    EXPECT_EQ(dock.panel(), nullptr);
    dock.toggle(kEnglish);
    ASSERT_NE(dock.panel(), nullptr);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_TRUE(panel().isShownRecorded());
    EXPECT_EQ(panel().pos(), ownerTopRight());
    EXPECT_EQ(panel().size(), QSize(593, 630));
    dock.toggle(kEnglish);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(panel().isShownRecorded());
    dock.toggle(kEnglish);
    EXPECT_TRUE(panel().isVisible());
}

// At the screen's right edge the panel docks on the left; it never opens off the screen.
TEST_F(HelpFixture, WithoutRoomOnTheRightThePanelDocksOnTheLeft)
{
    const QRect screen = owner->screen()->availableGeometry();
    // Leaves about 20 columns at the right, far fewer than the panel's 593. The left side needs
    // 650 + 20 + 593 pixels, so the test relies on an available screen area at least 1264 wide.
    owner->move(screen.right() - owner->width() - 20, 30);
    dock.toggle(kEnglish);
    EXPECT_EQ(panel().pos(), QPoint(owner->x() - panel().width(), owner->y()));
    EXPECT_TRUE(screen.contains(panel().frameGeometry()));
}

TEST_F(HelpFixture, CloseCrossAndQuestionMarkKeepTheRecordConsistent)
{
    dock.toggle(kEnglish);
    SkinnedButton* close = panel().closeButton();
    EXPECT_EQ(close->geometry(), QRect(552, 10, 24, 21));
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(panel().isShownRecorded());
    // The next press shows it again at once.
    dock.toggle(kEnglish);
    EXPECT_TRUE(panel().isVisible());
    // Escape has to clear the record as the cross does; otherwise the next toggle would act on a
    // panel thought to be shown.
    QTest::keyClick(&panel(), Qt::Key_Escape);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(panel().isShownRecorded());
}

TEST_F(HelpFixture, LanguageSwitchChangesThePictureAndTheLinkText)
{
    dock.toggle(kEnglish);
    const QImage english = panel().grab().toImage();
    keepForReview(english, QStringLiteral("help-english"));
    EXPECT_EQ(panel().link()->text(), QStringLiteral("Calibrate @ ") + QString::fromUtf8(kMakerWebAddress));
    // The first toggle only hides the panel; the second shows it and brings the new language.
    dock.toggle(kEnglish);
    dock.toggle(kChinese);
    EXPECT_EQ(panel().language(), kChinese);
    const QImage chinese = panel().grab().toImage();
    keepForReview(chinese, QStringLiteral("help-chinese"));
    EXPECT_NE(english, chinese);
    // Compares one inner pixel at equal coordinates, which holds only if the picture is drawn
    // unscaled from the panel's top left. The grab is converted first so that alpha plays no part.
    EXPECT_EQ(chinese.convertToFormat(QImage::Format_RGB888).pixel(300, 300),
              loadBitmapResource(Bitmap::HelpChinese).pixel(300, 300));
    EXPECT_EQ(panel().link()->text(),
              QString::fromUtf8("校准手表，请进入网站：") + QString::fromUtf8(kMakerWebAddress));
    EXPECT_EQ(panel().size(), QSize(593, 630));
}

TEST_F(HelpFixture, OwnerLanguageReachesOnlyAVisiblePanel)
{
    dock.toggle(kEnglish);
    dock.ownerLanguageChanged(kChinese);
    EXPECT_EQ(panel().language(), kChinese);
    dock.toggle(kChinese);  // hide
    dock.ownerLanguageChanged(kEnglish);
    // The hidden panel keeps Chinese. Nothing is lost, because the next showing toggle passes the
    // language again.
    EXPECT_EQ(panel().language(), kChinese);
}

TEST_F(HelpFixture, LinkToTheMakerIsNeverVisible)
{
    dock.toggle(kChinese);
    // The pointer is used again after the toggles below, so it relies on the dock keeping the same
    // panel when it hides and shows.
    HyperLink* link = panel().link();
    EXPECT_FALSE(link->isVisible());
    EXPECT_EQ(link->url(), QString::fromUtf8(kMakerWebAddress));
    dock.toggle(kEnglish);
    dock.toggle(kEnglish);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_FALSE(link->isVisible());
}

TEST_F(HelpFixture, PanelFollowsTheOwnerAndKeepsItsStateAcrossMinimiseAndRestore)
{
    dock.toggle(kEnglish);
    owner->move(100, 50);
    dock.ownerMoved();
    EXPECT_EQ(panel().pos(), ownerTopRight());
    owner->setWindowState(Qt::WindowMinimized);
    owner->move(0, 0);
    dock.ownerMoved();
    // Still 100 + 650 = 750, 50: the move to 0, 0 came while the owner was minimised and must not
    // drag the panel along.
    EXPECT_EQ(panel().pos(), QPoint(750, 50));
    owner->setWindowState(Qt::WindowNoState);
    dock.ownerRestored();
    EXPECT_EQ(panel().pos(), ownerTopRight());
    EXPECT_TRUE(panel().isVisible());
    // Hidden by the user before the restore, so restoring the owner must not bring the panel back.
    dock.toggle(kEnglish);
    dock.ownerRestored();
    EXPECT_FALSE(panel().isVisible());
    // A hidden panel does not follow moves.
    owner->move(200, 60);
    dock.ownerMoved();
    EXPECT_FALSE(panel().isVisible());
}

TEST_F(HelpFixture, DraggingThePictureMovesThePanelAndTheNextPressDocksItAgain)
{
    dock.toggle(kEnglish);
    const QPoint start = panel().pos();
    QTest::mousePress(&panel(), Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(&panel(), QPoint(340, 320));
    QTest::mouseRelease(&panel(), Qt::LeftButton, {}, QPoint(340, 320));
    // The shift is the pointer's path, 340 - 300 and 320 - 300. The release at the same local
    // point adds no further move.
    EXPECT_EQ(panel().pos(), start + QPoint(40, 20));
    dock.toggle(kEnglish);
    dock.toggle(kEnglish);
    EXPECT_EQ(panel().pos(), ownerTopRight());
}

// Where windows cannot be placed (Wayland) the panel is a window of its own, transient for the
// owner, placed by the compositor; the dock moves neither it nor the owner.
TEST(HelpPanelDockWithoutPlacing, ThePanelIsATransientWindowTheDockNeverMoves)
{
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    owner.setGeometry(700, 30, 650, 630);
    owner.show();
    HelpPanelDock dock(owner, false);
    dock.toggle(kEnglish);
    HelpPanel& panel = *dock.panel();
    EXPECT_TRUE(panel.isWindow());
    // A window and a child at once: the parent makes it transient for the owner, while isWindow
    // keeps it from being drawn inside the owner.
    EXPECT_EQ(panel.parentWidget(), &owner);
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground)) << "its rounded corners stay clear";
    EXPECT_EQ(owner.geometry(), QRect(700, 30, 650, 630));
    dock.toggle(kEnglish);
    EXPECT_FALSE(panel.isVisible());
    owner.move(100, 60);
    dock.ownerMoved();
    EXPECT_FALSE(panel.isVisible()) << "a hidden panel stays hidden";
    dock.toggle(kEnglish);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(owner.pos(), QPoint(100, 60));
}

TEST_F(HelpFixture, PanelHasRoundedCorners)
{
    dock.toggle(kEnglish);
    const QRegion shape = panel().mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    // The last pixel of a 593 x 630 panel. Along the top edge the shape has already begun at x =
    // 8.
    EXPECT_FALSE(shape.contains(QPoint(592, 629)));
    EXPECT_TRUE(shape.contains(QPoint(8, 0)));
    EXPECT_TRUE(shape.contains(QPoint(296, 315)));
}

class AboutBox : public testing::TestWithParam<Language> {};

TEST_P(AboutBox, ShowsNameVersionAndAnOkButtonThatCloses)
{
    AboutDialog about(GetParam());
    about.show();
    const QImage picture = about.grab().toImage();
    keepForReview(picture, GetParam() == kChinese ? QStringLiteral("about-chinese") : QStringLiteral("about-english"));
    const Bitmap okSkin = GetParam() == kChinese ? Bitmap::OkChinese : Bitmap::OkEnglish;
    SkinnedButton* ok = about.okButton();
    EXPECT_EQ(ok->cellSize(), QSize(79, 33));
    EXPECT_TRUE(about.rect().contains(ok->geometry()));
    // The button shows its normal frame of the language's strip.
    const QImage strip = loadBitmapResource(okSkin);
    const QPoint inside(40, 16);
    // Cells are 79 wide, so x = 79 + 40 = 119 samples the strip's second cell, which holds the
    // normal frame.
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB888).pixel(ok->pos() + inside),
              strip.pixel(79 + inside.x(), inside.y()));
    // exec() blocks in its own event loop, so the click has to be queued before it and runs once
    // that loop turns. Without it the test would wait forever.
    QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(10, 10)); });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Languages, AboutBox, testing::Values(kEnglish, kChinese));

}  // namespace
}  // namespace velunor
