/*
 * Checks the skinned list box by the colours of single pixels: which background line shows, where
 * the selected row's picture lies, and where text and focus mark may appear. The fixture fills a
 * list of 167 by 145 with twelve rows and shows it, and each test then changes the selection,
 * focus or skin and grabs the list again.
 */
#include "FocusCueCheck.h"
#include "KeyRecorder.h"
#include "SkinStrips.h"
#include "gui/skin/SkinnedListBox.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace velunor::test {
namespace {

// Its red of 0 never occurs in the background, where red is 50 on every line, so the two can't be
// confused.
const QColor kSelectedRow(0, 90, 160);

// Each line of the background has its own green, so a pixel tells which line of the picture it
// came from.
QImage backgroundPicture(QSize size)
{
    // The line number is used as the green value, so a picture may be at most 256 lines high.
    QImage picture(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixelColor(x, y, QColor(50, y, 90));
    return picture;
}

QImage selectedRowPicture()
{
    // At 26 lines the picture is taller than a row, which has 16.
    QImage picture(167, 26, QImage::Format_RGB888);
    picture.fill(kSelectedRow);
    return picture;
}

class ListBoxWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        list = new SkinnedListBox(&parent);
        list->move(0, 0);
        ASSERT_TRUE(list->setSkin(backgroundPicture({167, 145}), selectedRowPicture()));
        // Twelve rows of 16 need 192 pixels, more than the 145 there are: nine rows fit whole and
        // one line is left over.
        for (int row = 0; row < 12; ++row)
            list->addItem(QStringLiteral("ntp%1.example.org").arg(row));
        parent.showAndWait();
    }
    // Grabs the list anew on each call, so it shows the state at that moment.
    QColor pixel(int x, int y) { return list->grab().toImage().pixelColor(x, y); }

    ParentWindow parent;
    SkinnedListBox* list = nullptr;
};

TEST_F(ListBoxWidget, TakesTheFirstBackgroundsSizeOnly)
{
    EXPECT_EQ(list->size(), QSize(167, 145));
    ASSERT_TRUE(list->setSkin(backgroundPicture({200, 200}), selectedRowPicture()));
    EXPECT_EQ(list->size(), QSize(167, 145));
}

TEST_F(ListBoxWidget, RowsShowTheTopOfTheBackgroundAndAPartialLastRowIsLeftAlone)
{
    EXPECT_EQ(pixel(2, 3).green(), 3);
    EXPECT_EQ(pixel(2, 8 * 16 + 3).green(), 3);  // row 8, the last whole row
    EXPECT_EQ(pixel(2, 144).green(), 144);       // row 9 would start here, cut off
}

TEST_F(ListBoxWidget, SelectedRowShowsItsPictureAndNoSelectionShowsNone)
{
    for (int row = 0; row < 9; ++row)
        EXPECT_NE(pixel(2, row * 16 + 5), kSelectedRow) << row;
    list->setCurrentRow(2);
    EXPECT_EQ(pixel(2, 2 * 16 + 5), kSelectedRow);
    EXPECT_EQ(pixel(2, 1 * 16 + 5).green(), 5);
}

TEST_F(ListBoxWidget, TextIsLightGreyInsideTheInsets)
{
    const QImage face = list->grab().toImage();
    bool lightText = false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(face.pixelColor(x, y).green(), y) << x << "," << y;
        // The right inset is 6 as well: 167 - 6 = 161.
        for (int x = 6; x < 161; ++x)
            lightText = lightText || face.pixelColor(x, y) == QColor(220, 220, 220);
    }
    EXPECT_TRUE(lightText);
}

TEST_F(ListBoxWidget, TheFocusMarkRunsRoundTheCurrentRowOnceTheKeyboardIsInUse)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    list->setCurrentRow(2);
    // The plain picture must be taken without focus, or it could already hold the mark.
    list->clearFocus();
    const QImage plain = list->grab().toImage();
    list->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(list->grab().toImage(), plain);
    list->clearFocus();
    list->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(onlyTheFocusCueDiffers(plain, list->grab().toImage(), QRect(0, 2 * 16, list->viewport()->width(), 16)));
    list->clearFocus();
    EXPECT_EQ(list->grab().toImage(), plain);
}

TEST_F(ListBoxWidget, ArrowsMoveTheSelectionEnterAndEscapeGoOnToTheWindow)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    KeyRecorder reachedWindow(parent);
    list->setCurrentRow(2);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 3);
    // Qt keeps the current row and the selected row apart, so both are checked.
    EXPECT_TRUE(list->currentItem()->isSelected());
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(reachedWindow.keys(), (std::vector<int>{Qt::Key_Return, Qt::Key_Escape}));
}

TEST_F(ListBoxWidget, FailedLoadKeepsThePreviousPictures)
{
    EXPECT_FALSE(list->setSkin(QImage(), QImage()));
    list->setCurrentRow(0);
    EXPECT_EQ(pixel(2, 5), kSelectedRow);
    EXPECT_EQ(pixel(2, 144).green(), 144);
}

}  // namespace
}  // namespace velunor::test
