/*
 * Checks how a tab's look picks a frame of the skin strip, then drives a five-tab bar by mouse,
 * keyboard and code. Tests read the shown frame from the centre pixel of a header. The fixture's
 * strip holds three frames for each of the first four tabs, so the fifth can be selected but has
 * no picture. A new selection by click, arrow key or selectNeighbour emits activated, whereas
 * setCurrentIndex stays silent.
 */
#include "FocusCueCheck.h"
#include "SkinStrips.h"
#include "core/skin/SkinPalette.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedTabBar.h"
#include "core/skin/TabLook.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

TEST(TabLook, SelectedWinsOverHoverAndFifthTabHasNoFrame)
{
    EXPECT_EQ(tabLookFor(true, true), TabLook::selected);
    EXPECT_EQ(tabLookFor(false, true), TabLook::Hover);
    EXPECT_EQ(tabLookFor(false, false), TabLook::Normal);
    EXPECT_EQ(tabFrameIndex(0, TabLook::Normal), 0);
    // Three frames per tab in the order normal, hover, selected: 2 * 3 + 1 = 7.
    EXPECT_EQ(tabFrameIndex(2, TabLook::Hover), 7);
    EXPECT_EQ(tabFrameIndex(3, TabLook::selected), 11);
    EXPECT_EQ(tabFrameIndex(4, TabLook::Normal), -1);
}

class TabWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        tabs = new SkinnedTabBar(&parent);
        tabs->setGeometry(0, 0, 560, 120);
        ASSERT_TRUE(tabs->setSkin(frameStrip(12, {103, 30}), velunor::palette::kKeyRed));
        for (int tab = 0; tab < 5; ++tab)
            tabs->insertItem(tab, QString::number(tab + 1));
        parent.resize(600, 200);
        parent.showAndWait();
    }
    // In the bar's coordinates; they serve for the parent too only because the bar sits at its (0,
    // 0).
    QPoint centre(int tab) const { return tabs->tabRect(tab).center(); }
    int shownFrame(int tab) { return frameOfColor(parent.pixelAt(centre(tab))); }

    ParentWindow parent;
    SkinnedTabBar* tabs = nullptr;
};

TEST_F(TabWidget, EachTabShowsItsOwnFramesAndTheFirstIsSelected)
{
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabRect(1), QRect(103, 0, 103, 30));
    EXPECT_EQ(shownFrame(0), 2);
    EXPECT_EQ(shownFrame(1), 3);
    EXPECT_EQ(shownFrame(2), 6);
    EXPECT_EQ(shownFrame(3), 9);
}

TEST_F(TabWidget, FifthTabAndTheAreaBelowTheHeadersAreNotPainted)
{
    EXPECT_EQ(parent.pixelAt(centre(4)), kParentColor);
    // 80 is below the 30-pixel headers but inside the 120-pixel bar.
    EXPECT_EQ(parent.pixelAt({50, 80}), kParentColor);
}

TEST_F(TabWidget, HoverShowsOnOtherTabsAndClearsOnTheSelectedOne)
{
    QTest::mouseMove(tabs, centre(1));
    EXPECT_EQ(tabs->hoverTab(), 1);
    EXPECT_EQ(shownFrame(1), 4);
    QTest::mouseMove(tabs, centre(2));
    EXPECT_EQ(shownFrame(1), 3);
    EXPECT_EQ(shownFrame(2), 7);
    // The selected tab has no hover look, so moving onto it resets hoverTab to -1 and returns tab
    // 2 to its normal frame 6.
    QTest::mouseMove(tabs, centre(0));
    EXPECT_EQ(tabs->hoverTab(), -1);
    EXPECT_EQ(shownFrame(0), 2);
    EXPECT_EQ(shownFrame(2), 6);
}

TEST_F(TabWidget, LeavingClearsTheHover)
{
    QTest::mouseMove(tabs, centre(3));
    ASSERT_EQ(tabs->hoverTab(), 3);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tabs, &leave);
    EXPECT_EQ(tabs->hoverTab(), -1);
    EXPECT_EQ(shownFrame(3), 9);
}

TEST_F(TabWidget, ClickingATabSelectsAndNotifiesWithoutHoverLook)
{
    QSignalSpy changes(tabs, &SkinnedTabBar::activated);
    // Hovering first gives the click a hover to clear, so the selected frame 8 must show and not
    // the hover frame 7.
    QTest::mouseMove(tabs, centre(2));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, centre(2));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(tabs->hoverTab(), -1);
    EXPECT_EQ(shownFrame(2), 8);
    EXPECT_EQ(shownFrame(0), 0);

    QTest::mouseClick(tabs, Qt::LeftButton, {}, centre(2));
    EXPECT_EQ(changes.count(), 1);  // the selected tab again changes nothing
}

TEST_F(TabWidget, LeftAndRightChooseTheNeighbourWhileTheTabsHaveTheFocus)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    QSignalSpy changes(tabs, &SkinnedTabBar::activated);
    tabs->setFocus(Qt::TabFocusReason);
    // From tab 0 the keys lead to 1, 2 and back to 1, with a signal for each step.
    QTest::keyClick(tabs, Qt::Key_Right);
    QTest::keyClick(tabs, Qt::Key_Right);
    QTest::keyClick(tabs, Qt::Key_Left);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(changes.count(), 3);
    QTest::keyClick(tabs, Qt::Key_Left);
    QTest::keyClick(tabs, Qt::Key_Left);  // the first tab has none before it
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(changes.count(), 4);

    // Going round is for Ctrl+Tab of the dialog.
    tabs->selectNeighbour(-1, true);
    // With true as the second argument the step wraps round: -1 from tab 0 lands on 4, and 1 from
    // there on 0, each with a signal.
    EXPECT_EQ(tabs->currentIndex(), 4);
    tabs->selectNeighbour(1, true);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(changes.count(), 6);

    // A page's control below the headers is the tabs' child: its arrows are its own.
    auto* pageControl = new SkinnedButton(tabs);
    pageControl->move(10, 60);
    ASSERT_TRUE(pageControl->setSkin(frameStrip(4, {24, 21}), velunor::palette::kKeyRed));
    pageControl->setFocus(Qt::TabFocusReason);
    // An ignored key event is passed on to the parent widget. Right from tab 0 would select tab 1,
    // so the unchanged index shows that the arrow did not act on the tabs.
    QTest::keyClick(pageControl, Qt::Key_Right);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(TabWidget, TheFocusMarkSitsInTheSelectedHeaderOnceTheKeyboardIsInUse)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    tabs->setCurrentIndex(2);
    tabs->clearFocus();
    const QImage plain = tabs->grab().toImage();
    // Focus given without the keyboard shows no mark.
    tabs->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(tabs->grab().toImage(), plain);
    tabs->setFocus(Qt::TabFocusReason);
    // The bar already has the focus, and setting it again sends no focus event, so it is dropped
    // and taken anew with the Tab reason.
    tabs->clearFocus();
    tabs->setFocus(Qt::TabFocusReason);
    // The mark may change only the selected header, 3 pixels in from its edges.
    EXPECT_TRUE(onlyTheFocusCueDiffers(plain, tabs->grab().toImage(), tabs->tabRect(2).adjusted(3, 3, -3, -3)));
    tabs->clearFocus();
    EXPECT_EQ(tabs->grab().toImage(), plain);
}

TEST_F(TabWidget, SelectingFromCodeDoesNotNotify)
{
    QSignalSpy changes(tabs, &SkinnedTabBar::activated);
    tabs->setCurrentIndex(3);
    EXPECT_EQ(tabs->currentIndex(), 3);
    // With five tabs 9 is out of range and is ignored.
    tabs->setCurrentIndex(9);
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_EQ(changes.count(), 0);
}

}  // namespace
}  // namespace velunor::test
