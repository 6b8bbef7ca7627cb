#include "ui/controls/CAboutDlg.h"
#include "ui/controls/CHelpDlg.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CMyHyperLink.h"
#include "ui/controls/HelpPanelDock.h"
#include "ui/controls/MakerWebAddress.h"

#include "platform/BitmapResources.h"
#include "ReviewPictures.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace velunor {
namespace {

constexpr int kEnglish = 0;
constexpr int kChinese = 1;

struct HelpFixture : testing::Test {
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    HelpPanelDock dock{*owner};

    HelpFixture()
    {
        owner->setGeometry(40, 30, 650, 630);
        owner->show();
    }
    CHelpDlg& Panel() { return *dock.Panel(); }
    QPoint OwnerTopRight() const { return {owner->x() + owner->width(), owner->y()}; }
};

TEST_F(HelpFixture, QuestionMarkTwiceShowsThenHidesThePanelBesideTheOwner)
{
    EXPECT_EQ(dock.Panel(), nullptr);
    dock.Toggle(kEnglish);
    ASSERT_NE(dock.Panel(), nullptr);
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_TRUE(Panel().IsShownRecorded());
    EXPECT_EQ(Panel().pos(), OwnerTopRight());
    EXPECT_EQ(Panel().size(), QSize(593, 630));
    dock.Toggle(kEnglish);
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_FALSE(Panel().IsShownRecorded());
    dock.Toggle(kEnglish);
    EXPECT_TRUE(Panel().isVisible());
}

TEST_F(HelpFixture, CloseCrossAndQuestionMarkKeepTheRecordConsistent)
{
    dock.Toggle(kEnglish);
    CMyBitmapButton* close = Panel().CloseButton();
    EXPECT_EQ(close->geometry(), QRect(552, 10, 24, 21));
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_FALSE(Panel().IsShownRecorded());
    // The next press shows it again at once.
    dock.Toggle(kEnglish);
    EXPECT_TRUE(Panel().isVisible());
    QTest::keyClick(&Panel(), Qt::Key_Escape);
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_FALSE(Panel().IsShownRecorded());
}

TEST_F(HelpFixture, LanguageSwitchChangesThePictureAndTheLinkText)
{
    dock.Toggle(kEnglish);
    const QImage english = Panel().grab().toImage();
    KeepForReview(english, QStringLiteral("help-english"));
    EXPECT_EQ(Panel().Link()->text(), QStringLiteral("Calibrate @ ") + QString::fromUtf8(kMakerWebAddress));
    dock.Toggle(kEnglish);
    dock.Toggle(kChinese);
    EXPECT_EQ(Panel().Language(), kChinese);
    const QImage chinese = Panel().grab().toImage();
    KeepForReview(chinese, QStringLiteral("help-chinese"));
    EXPECT_NE(english, chinese);
    EXPECT_EQ(chinese.convertToFormat(QImage::Format_RGB888).pixel(300, 300),
              LoadBitmapResource(CHelpDlg::kChineseSkinId).pixel(300, 300));
    EXPECT_EQ(Panel().Link()->text(),
              QString::fromUtf8("校准手表，请进入网站：") + QString::fromUtf8(kMakerWebAddress));
    EXPECT_EQ(Panel().size(), QSize(593, 630));
}

TEST_F(HelpFixture, OwnerLanguageReachesOnlyAVisiblePanel)
{
    dock.Toggle(kEnglish);
    dock.OwnerLanguageChanged(kChinese);
    EXPECT_EQ(Panel().Language(), kChinese);
    dock.Toggle(kChinese);  // hide
    dock.OwnerLanguageChanged(kEnglish);
    EXPECT_EQ(Panel().Language(), kChinese);
}

TEST_F(HelpFixture, LinkToTheMakerIsNeverVisible)
{
    dock.Toggle(kChinese);
    CMyHyperLink* link = Panel().Link();
    EXPECT_FALSE(link->isVisible());
    EXPECT_EQ(link->URL(), QString::fromUtf8(kMakerWebAddress));
    dock.Toggle(kEnglish);
    dock.Toggle(kEnglish);
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_FALSE(link->isVisible());
}

TEST_F(HelpFixture, PanelFollowsTheOwnerAndKeepsItsStateAcrossMinimiseAndRestore)
{
    dock.Toggle(kEnglish);
    owner->move(100, 50);
    dock.OwnerMoved();
    EXPECT_EQ(Panel().pos(), OwnerTopRight());
    owner->setWindowState(Qt::WindowMinimized);
    owner->move(0, 0);
    dock.OwnerMoved();
    EXPECT_EQ(Panel().pos(), QPoint(750, 50));
    owner->setWindowState(Qt::WindowNoState);
    dock.OwnerRestored();
    EXPECT_EQ(Panel().pos(), OwnerTopRight());
    EXPECT_TRUE(Panel().isVisible());
    dock.Toggle(kEnglish);
    dock.OwnerRestored();
    EXPECT_FALSE(Panel().isVisible());
    // A hidden panel does not follow moves.
    owner->move(200, 60);
    dock.OwnerMoved();
    EXPECT_FALSE(Panel().isVisible());
}

TEST_F(HelpFixture, DraggingThePictureMovesThePanelAndTheNextPressDocksItAgain)
{
    dock.Toggle(kEnglish);
    const QPoint start = Panel().pos();
    QTest::mousePress(&Panel(), Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(&Panel(), QPoint(340, 320));
    QTest::mouseRelease(&Panel(), Qt::LeftButton, {}, QPoint(340, 320));
    EXPECT_EQ(Panel().pos(), start + QPoint(40, 20));
    dock.Toggle(kEnglish);
    dock.Toggle(kEnglish);
    EXPECT_EQ(Panel().pos(), OwnerTopRight());
}

TEST_F(HelpFixture, PanelHasRoundedCorners)
{
    dock.Toggle(kEnglish);
    const QRegion shape = Panel().mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(592, 629)));
    EXPECT_TRUE(shape.contains(QPoint(8, 0)));
    EXPECT_TRUE(shape.contains(QPoint(296, 315)));
}

class AboutBox : public testing::TestWithParam<int> {};

TEST_P(AboutBox, ShowsNameVersionAndAnOkButtonThatCloses)
{
    CAboutDlg about(GetParam());
    about.show();
    const QImage picture = about.grab().toImage();
    KeepForReview(picture, GetParam() == kChinese ? QStringLiteral("about-chinese") : QStringLiteral("about-english"));
    const int okSkin = GetParam() == kChinese ? CAboutDlg::kChineseOkSkinId : CAboutDlg::kEnglishOkSkinId;
    CMyBitmapButton* ok = about.OkButton();
    EXPECT_EQ(ok->FrameSize(), QSize(79, 33));
    EXPECT_TRUE(about.rect().contains(ok->geometry()));
    // The button shows its normal frame of the language's strip.
    const QImage strip = LoadBitmapResource(okSkin);
    const QPoint inside(40, 16);
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB888).pixel(ok->pos() + inside),
              strip.pixel(79 + inside.x(), inside.y()));
    QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(10, 10)); });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Languages, AboutBox, testing::Values(kEnglish, kChinese));

}  // namespace
}  // namespace velunor
