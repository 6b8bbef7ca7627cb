/*
 * Drives a real combo box inside a shown parent window and checks what a user would meet: the
 * pixels of its face, its keys, its pick signal, its list and its tips. The fixture builds the
 * same two-entry combo before each test, on a strip whose frames have known colours, so that one
 * pixel tells which frame is drawn. Tests that need the keyboard focus first wait until the parent
 * window is active. Tests that read the list's geometry open it first and wait until its window is
 * exposed.
 */
#include "FocusCueCheck.h"
#include "KeyRecorder.h"
#include "SkinStrips.h"
#include "core/skin/SkinPalette.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/skin/ItemMeasure.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QScreen>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace velunor::test {
namespace {

TEST(ItemTip, ShownOnlyWhenTheTextIsWiderThanTheItemLessSix)
{
    // A text of 194 is exactly 200 less 6 and still fits; 195 is the first width that needs the
    // tip.
    EXPECT_FALSE(itemTextNeedsTip(194, 200));
    EXPECT_TRUE(itemTextNeedsTip(195, 200));
    EXPECT_FALSE(itemTextNeedsTip(10, 200));
}

class ComboWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parent window owns the combo and deletes it, so the fixture keeps only a plain
        // pointer.
        combo = new SkinnedComboBox(&parent);
        combo->move(10, 10);
        combo->setTextColors(velunor::palette::kControlText, velunor::palette::kControlTextDisabled);
        combo->setTextMargins(20, 0, 30, 0);
        // Four frames of 206 by 32 lie side by side in the strip. The combo takes the size of one
        // frame, not of the whole strip.
        ASSERT_TRUE(combo->setSkin(frameStrip(4, {206, 32}), velunor::palette::kKeyRed));
        combo->addItem("English");
        combo->addItem("简体中文");
        parent.showAndWait();
    }
    QImage face() { return combo->grab().toImage(); }
    // Pixels of the face that are not the frame's own colour.
    int foreignPixels(const QImage& face, int frame, QRect area)
    {
        // QRect's bottom() and right() are inclusive, hence the <= in both loops: an area 20 wide
        // from x 0 covers 0 to 19. Each comparison adds 0 or 1.
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += face.pixelColor(x, y) != frameColor(frame);
        return count;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller runs on
    // after the failure is recorded.
    void openList()
    {
        combo->showPopup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->view()->window()));
    }

    ParentWindow parent;
    SkinnedComboBox* combo = nullptr;
};

TEST_F(ComboWidget, TakesOneFrameAndShowsNoTextWithoutSelection)
{
    EXPECT_EQ(combo->size(), QSize(206, 32));
    EXPECT_EQ(combo->count(), 2);
    combo->setCurrentIndex(-1);
    // Frame 1 is the face of an enabled combo at rest. Zero foreign pixels over the whole
    // rectangle means that no text was drawn on it.
    EXPECT_EQ(foreignPixels(face(), 1, combo->rect()), 0);
}

TEST_F(ComboWidget, SelectedTextIsDrawnWithinTheMargins)
{
    combo->setCurrentIndex(0);
    const QImage shownFace = face();
    // The 50 is the left margin of 20 plus the right one of 30, so the text area runs from x 20 to
    // 175.
    EXPECT_GT(foreignPixels(shownFace, 1, QRect(20, 0, 206 - 50, 32)), 0);
    EXPECT_EQ(foreignPixels(shownFace, 1, QRect(0, 0, 20, 32)), 0);
    // Smoothing blends the edges of letters with the face, so one pixel in the full text colour is
    // enough.
    bool lightText = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 20; x < 176; ++x)
            lightText = lightText || shownFace.pixelColor(x, y) == QColor(0xF0, 0xF0, 0xF0);
    EXPECT_TRUE(lightText);
}

TEST_F(ComboWidget, DisabledShowsFrameZeroWithGreyText)
{
    combo->setCurrentIndex(1);
    combo->setEnabled(false);
    const QImage shownFace = face();
    // The point (5, 5) lies left of the 20 pixel margin, where no text can cover the frame's
    // colour.
    EXPECT_EQ(shownFace.pixelColor(5, 5), frameColor(0));
    bool greyText = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 20; x < 176; ++x)
            greyText = greyText || shownFace.pixelColor(x, y) == QColor(0x80, 0x80, 0x80);
    EXPECT_TRUE(greyText);
}

TEST_F(ComboWidget, HoverLookOnMove)
{
    QTest::mouseMove(combo, {50, 10});
    EXPECT_EQ(combo->state(), ButtonState::Hover);
    EXPECT_EQ(face().pixelColor(5, 5), frameColor(2));
}

TEST_F(ComboWidget, KeyColourLeavesTheParentVisible)
{
    QImage strip = frameStrip(4, {206, 32});
    // Frame 1 starts at x 206 in the strip, so this is its pixel (1, 1). It has to be in frame 1,
    // the one shown at rest, for the check on the parent's colour to see it.
    strip.setPixelColor(206 + 1, 1, kKeyRed);
    ASSERT_TRUE(combo->setSkin(strip, velunor::palette::kKeyRed));
    EXPECT_EQ(parent.pixelAt(combo->pos() + QPoint(1, 1)), kParentColor);
}

TEST_F(ComboWidget, KeysChooseAsOnAnyDropDownListTheWheelNever)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    // With the fixture's two entries this makes six rows, 0 to 5.
    for (int row = 2; row < 6; ++row)
        combo->addItem("zone " + std::to_string(row));
    combo->setCurrentIndex(0);
    combo->setFocus(Qt::TabFocusReason);
    QSignalSpy picks(combo, &SkinnedComboBox::activated);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int selected;
    };
    // On the closed combo the page keys go one row, as the arrows do: Page Down from 1 to 2, Page
    // Up from 4 to 3. Down on the last row and Up on the first stay where they are.
    for (const Step& step : {Step{Qt::Key_Down, {}, 1}, Step{Qt::Key_PageDown, {}, 2}, Step{Qt::Key_End, {}, 5},
                             Step{Qt::Key_Down, {}, 5}, Step{Qt::Key_Up, {}, 4}, Step{Qt::Key_PageUp, {}, 3},
                             Step{Qt::Key_Home, {}, 0}, Step{Qt::Key_Up, {}, 0}}) {
        QTest::keyClick(combo, step.key, step.modifiers);
        EXPECT_EQ(combo->currentIndex(), step.selected) << step.key;
    }
    // Every change told, as a pick in the list would be; none for a key that changed nothing.
    std::vector<int> told;
    for (const QList<QVariant>& pick : picks)
        told.push_back(pick.at(0).toInt());
    // Eight keys but six signals: the second Down at row 5 and the last Up at row 0 changed
    // nothing.
    EXPECT_EQ(told, (std::vector<int>{1, 2, 5, 4, 3, 0}));

    // The wheel turns downwards because the selection is on row 0. An upward turn could not move
    // it anyway and would prove nothing.
    QWheelEvent wheel(QPointF(50, 10), combo->mapToGlobal(QPointF(50, 10)), {}, {0, -120},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(ComboWidget, SpaceF4AndAltDownOpenTheListWhereArrowsAndEnterChoose)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    combo->setCurrentIndex(0);
    combo->setFocus(Qt::TabFocusReason);
    QSignalSpy picks(combo, &SkinnedComboBox::activated);
    QAbstractItemView* list = combo->view();
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Space, Qt::KeyboardModifiers{}},
                                         std::pair{Qt::Key_F4, Qt::KeyboardModifiers{}},
                                         std::pair{Qt::Key_Down, Qt::KeyboardModifiers{Qt::AltModifier}}}) {
        QTest::keyClick(combo, key, modifiers);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window())) << key;
        // The key goes to the list, not to the combo, since the open list is what the user is
        // typing into.
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible()) << key;
    }
    // Three openings, each closed with Escape, must not count as picks.
    EXPECT_EQ(picks.count(), 0);

    QTest::keyClick(combo, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 0);  // moving in the open list chooses nothing yet
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(combo->currentIndex(), 1);
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(picks.at(0).at(0).toInt(), 1);
    // Once the list has closed, the focus is back on the combo and its mark shows, as the choice
    // was made with the keyboard.
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_TRUE(combo->isFocusCueShown());
}

TEST_F(ComboWidget, EnterAndEscapeGoOnToTheWindow)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    // Qt passes a key that a widget ignores on to its parent, so the recorder sees these two only
    // if the combo leaves them alone.
    KeyRecorder reachedWindow(parent);
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Return);
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(reachedWindow.keys(), (std::vector<int>{Qt::Key_Return, Qt::Key_Escape}));
}

TEST_F(ComboWidget, TheFocusMarkWaitsForTheKeyboardAndLeavesTheFaceAsItWas)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    combo->setCurrentIndex(1);
    // The window's opening gave the focus to its only control; a mouse user sees nothing of it.
    ASSERT_TRUE(combo->hasFocus());
    // Taken while the combo already has the focus, so it also shows that such focus draws no mark.
    const QImage plain = face();
    QTest::mouseClick(combo, Qt::LeftButton, {}, {50, 10});
    // The click opened the list; it is closed again so that the focus steps below act on the combo
    // alone.
    combo->hidePopup();
    EXPECT_FALSE(combo->isFocusCueShown());
    combo->clearFocus();
    EXPECT_EQ(face(), plain);
    combo->setFocus(Qt::TabFocusReason);
    // The mark's frame is the face less 3 pixels on each side: 200 by 26, starting at (3, 3).
    EXPECT_TRUE(onlyTheFocusCueDiffers(plain, face(), combo->rect().adjusted(3, 3, -3, -3)));
    combo->clearFocus();
    EXPECT_EQ(face(), plain);
}

TEST_F(ComboWidget, OwnerHearsUserPicksOnly)
{
    QSignalSpy picks(combo, &SkinnedComboBox::activated);
    // Row 1 is chosen by code, which must not signal. It also makes the later click on row 0 a
    // real change.
    combo->setCurrentIndex(1);
    EXPECT_EQ(picks.count(), 0);
    openList();
    QAbstractItemView* list = combo->view();
    const QModelIndex first = list->model()->index(0, 0);
    // The list ignores a release that comes right after it opened.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Mouse events of an item view go to its viewport, and visualRect() is in the viewport's
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(20, list->visualRect(first).center().y()));
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(picks.at(0).at(0).toInt(), 0);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_FALSE(combo->view()->isVisible());
}

TEST_F(ComboWidget, ListIsAtLeastAsWideAsTheFaceWithSixteenPixelRows)
{
    openList();
    QAbstractItemView* list = combo->view();
    EXPECT_EQ(list->window()->width(), combo->width());
    // The list hangs directly under the face, its top left corner at the face's lower left.
    EXPECT_EQ(list->window()->geometry().topLeft(), combo->mapToGlobal(QPoint(0, combo->height())));
    EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).height(), 16);
    combo->hidePopup();
}

// A zone name wider than the face widens the open list so that it is read whole, in the skin's
// colours; only a name wider than the screen still needs the item tip.
TEST_F(ComboWidget, TheListWidensToItsLongestEntryAndTipsOnlyWhatTheScreenCuts)
{
    const QString zone = QStringLiteral("(UTC+00:00) Casablanca, Monrovia, Reykjavik, Dublin, Edinburgh");
    const int screenWidth = combo->screen()->availableGeometry().width();
    // The division rounds down, so one more copy is needed to pass the screen's width and the
    // second is to spare. On a screen of 1920 with a name 400 wide, 1920 / 400 + 2 gives 6 copies,
    // at least 2400 wide.
    const QString huge = QString(zone + ' ').repeated(screenWidth / QFontMetrics(combo->font()).horizontalAdvance(zone) + 2);
    struct Case {
        QString text;
        bool tip;
    };
    for (const Case& c : {Case{zone, false}, Case{huge, true}}) {
        combo->clear();
        combo->addItem("short");
        combo->addItem(c.text.toStdString());
        openList();
        QAbstractItemView* list = combo->view();
        const QRect item = list->visualRect(list->model()->index(1, 0));
        const int textWidth = QFontMetrics(combo->font()).horizontalAdvance(c.text);
        if (c.tip)
            EXPECT_EQ(list->window()->width(), screenWidth);
        else
            EXPECT_GE(list->viewport()->width(), textWidth + kItemTipSlack);
        // Called directly with a point in the viewport's coordinates, so the result doesn't hang
        // on real pointer moves.
        combo->updateItemTip(item.center());
        EXPECT_EQ(combo->isItemTipVisible(), c.tip);
        if (c.tip)
            EXPECT_EQ(combo->itemTipText(), c.text);
        // A plain row is the well's dark, not a white system list.
        const QImage rows = list->viewport()->grab().toImage();
        EXPECT_LT(rows.pixelColor(rows.width() - 3, item.center().y()).lightness(), 64);
        combo->hidePopup();
        // The tip must go with the list, or it would be left standing over the window.
        EXPECT_FALSE(combo->isItemTipVisible());
    }
}

// The closed face cuts a long name at its margins; its tooltip then holds the whole name.
TEST_F(ComboWidget, TheFaceTipHoldsASelectedTextThatTheFaceCuts)
{
    const QString zone = QStringLiteral("(UTC+00:00) Casablanca, Monrovia, Reykjavik");
    combo->addItem(zone.toStdString());
    // Row 0 fits the face, so its tip is empty. The long name comes after the fixture's two
    // entries and is row 2.
    combo->setCurrentIndex(0);
    EXPECT_EQ(combo->faceTipText(), "");
    combo->setCurrentIndex(2);
    EXPECT_EQ(combo->faceTipText(), zone);
    combo->setCurrentIndex(-1);
    EXPECT_EQ(combo->faceTipText(), "");
}

}  // namespace
}  // namespace velunor::test
