#include "SkinStrips.h"
#include "ui/controls/CMyBitmapTabCtrl.h"
#include "ui/controls/TabLook.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

TEST(TabLook, SelectedWinsOverHoverAndFifthTabHasNoFrame)
{
    EXPECT_EQ(TabLookFor(true, true), TabLook::Selected);
    EXPECT_EQ(TabLookFor(false, true), TabLook::Hover);
    EXPECT_EQ(TabLookFor(false, false), TabLook::Normal);
    EXPECT_EQ(TabFrameIndex(0, TabLook::Normal), 0);
    EXPECT_EQ(TabFrameIndex(2, TabLook::Hover), 7);
    EXPECT_EQ(TabFrameIndex(3, TabLook::Selected), 11);
    EXPECT_EQ(TabFrameIndex(4, TabLook::Normal), -1);
}

class TabWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        tabs = new CMyBitmapTabCtrl(&parent);
        tabs->setGeometry(0, 0, 560, 120);
        ASSERT_TRUE(tabs->SetSkin(FrameStrip(12, {103, 30}), kColorKeyRed));
        for (int tab = 0; tab < 5; ++tab)
            tabs->InsertItem(tab, QString::number(tab + 1));
        parent.resize(600, 200);
        parent.ShowAndWait();
    }
    QPoint Centre(int tab) const { return tabs->GetItemRect(tab).center(); }
    int ShownFrame(int tab) { return FrameOfColor(parent.PixelAt(Centre(tab))); }

    ParentWindow parent;
    CMyBitmapTabCtrl* tabs = nullptr;
};

TEST_F(TabWidget, EachTabShowsItsOwnFramesAndTheFirstIsSelected)
{
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_EQ(tabs->GetItemRect(1), QRect(103, 0, 103, 30));
    EXPECT_EQ(ShownFrame(0), 2);
    EXPECT_EQ(ShownFrame(1), 3);
    EXPECT_EQ(ShownFrame(2), 6);
    EXPECT_EQ(ShownFrame(3), 9);
}

TEST_F(TabWidget, FifthTabAndTheAreaBelowTheHeadersAreNotPainted)
{
    EXPECT_EQ(parent.PixelAt(Centre(4)), kParentColor);
    EXPECT_EQ(parent.PixelAt({50, 80}), kParentColor);
}

TEST_F(TabWidget, HoverShowsOnOtherTabsAndClearsOnTheSelectedOne)
{
    QTest::mouseMove(tabs, Centre(1));
    EXPECT_EQ(tabs->HoverTab(), 1);
    EXPECT_EQ(ShownFrame(1), 4);
    QTest::mouseMove(tabs, Centre(2));
    EXPECT_EQ(ShownFrame(1), 3);
    EXPECT_EQ(ShownFrame(2), 7);
    QTest::mouseMove(tabs, Centre(0));
    EXPECT_EQ(tabs->HoverTab(), -1);
    EXPECT_EQ(ShownFrame(0), 2);
    EXPECT_EQ(ShownFrame(2), 6);
}

TEST_F(TabWidget, LeavingClearsTheHover)
{
    QTest::mouseMove(tabs, Centre(3));
    ASSERT_EQ(tabs->HoverTab(), 3);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tabs, &leave);
    EXPECT_EQ(tabs->HoverTab(), -1);
    EXPECT_EQ(ShownFrame(3), 9);
}

TEST_F(TabWidget, ClickingATabSelectsAndNotifiesWithoutHoverLook)
{
    QSignalSpy changes(tabs, &CMyBitmapTabCtrl::selChange);
    QTest::mouseMove(tabs, Centre(2));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, Centre(2));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(tabs->GetCurSel(), 2);
    EXPECT_EQ(tabs->HoverTab(), -1);
    EXPECT_EQ(ShownFrame(2), 8);
    EXPECT_EQ(ShownFrame(0), 0);

    QTest::mouseClick(tabs, Qt::LeftButton, {}, Centre(2));
    EXPECT_EQ(changes.count(), 1);  // the selected tab again changes nothing
}

TEST_F(TabWidget, SelectingFromCodeDoesNotNotify)
{
    QSignalSpy changes(tabs, &CMyBitmapTabCtrl::selChange);
    EXPECT_EQ(tabs->SetCurSel(3), 0);
    EXPECT_EQ(tabs->SetCurSel(9), -1);
    EXPECT_EQ(tabs->GetCurSel(), 3);
    EXPECT_EQ(changes.count(), 0);
}

}  // namespace
}  // namespace velunor::test
