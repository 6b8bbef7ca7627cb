#include "SkinStrips.h"
#include "ui/controls/CMyBitmapCombobox.h"
#include "ui/controls/ItemMeasure.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

TEST(ItemTip, ShownOnlyWhenTheTextIsWiderThanTheItemLessSix)
{
    EXPECT_FALSE(ItemTextNeedsTip(194, 200));
    EXPECT_TRUE(ItemTextNeedsTip(195, 200));
    EXPECT_FALSE(ItemTextNeedsTip(10, 200));
}

class ComboWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        combo = new CMyBitmapCombobox(&parent);
        combo->move(10, 10);
        combo->SetTextColors(0xF0F0F0, 0x808080);
        combo->SetTextMargins(20, 0, 30, 0);
        ASSERT_TRUE(combo->SetSkin(FrameStrip(4, {206, 32}), kColorKeyRed));
        combo->AddString("English");
        combo->AddString("简体中文");
        parent.ShowAndWait();
    }
    QImage Face() { return combo->grab().toImage(); }
    // Pixels of the face that are not the frame's own colour.
    int ForeignPixels(const QImage& face, int frame, QRect area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += face.pixelColor(x, y) != FrameColor(frame);
        return count;
    }
    void OpenList()
    {
        combo->showPopup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->view()->window()));
    }

    ParentWindow parent;
    CMyBitmapCombobox* combo = nullptr;
};

TEST_F(ComboWidget, TakesOneFrameAndShowsNoTextWithoutSelection)
{
    EXPECT_EQ(combo->size(), QSize(206, 32));
    EXPECT_EQ(combo->GetCount(), 2);
    combo->SetCurSel(-1);
    EXPECT_EQ(ForeignPixels(Face(), 1, combo->rect()), 0);
}

TEST_F(ComboWidget, SelectedTextIsDrawnWithinTheMargins)
{
    combo->SetCurSel(0);
    const QImage face = Face();
    EXPECT_GT(ForeignPixels(face, 1, QRect(20, 0, 206 - 50, 32)), 0);
    EXPECT_EQ(ForeignPixels(face, 1, QRect(0, 0, 20, 32)), 0);
    bool lightText = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 20; x < 176; ++x)
            lightText = lightText || face.pixelColor(x, y) == QColor(0xF0, 0xF0, 0xF0);
    EXPECT_TRUE(lightText);
}

TEST_F(ComboWidget, DisabledShowsFrameZeroWithGreyText)
{
    combo->SetCurSel(1);
    combo->setEnabled(false);
    const QImage face = Face();
    EXPECT_EQ(face.pixelColor(5, 5), FrameColor(0));
    bool greyText = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 20; x < 176; ++x)
            greyText = greyText || face.pixelColor(x, y) == QColor(0x80, 0x80, 0x80);
    EXPECT_TRUE(greyText);
}

TEST_F(ComboWidget, HoverLookOnMove)
{
    QTest::mouseMove(combo, {50, 10});
    EXPECT_EQ(combo->State(), ButtonState::Hover);
    EXPECT_EQ(Face().pixelColor(5, 5), FrameColor(2));
}

TEST_F(ComboWidget, KeyColourLeavesTheParentVisible)
{
    QImage strip = FrameStrip(4, {206, 32});
    strip.setPixelColor(206 + 1, 1, kKeyRed);
    ASSERT_TRUE(combo->SetSkin(strip, kColorKeyRed));
    EXPECT_EQ(parent.PixelAt(combo->pos() + QPoint(1, 1)), kParentColor);
}

TEST_F(ComboWidget, KeyboardAndWheelDoNotChangeTheSelection)
{
    combo->SetCurSel(0);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_S, Qt::Key_PageDown})
        QTest::keyClick(combo, key);
    EXPECT_EQ(combo->GetCurSel(), 0);
    QWheelEvent wheel(QPointF(50, 10), combo->mapToGlobal(QPointF(50, 10)), {}, {0, -120},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->GetCurSel(), 0);
}

TEST_F(ComboWidget, OwnerHearsUserPicksOnly)
{
    QSignalSpy picks(combo, &CMyBitmapCombobox::selChange);
    combo->SetCurSel(1);
    EXPECT_EQ(picks.count(), 0);
    OpenList();
    QAbstractItemView* list = combo->view();
    const QModelIndex first = list->model()->index(0, 0);
    // The list ignores a release that comes right after it opened.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(20, list->visualRect(first).center().y()));
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(picks.at(0).at(0).toInt(), 0);
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_FALSE(combo->view()->isVisible());
}

TEST_F(ComboWidget, ListIsAsWideAsTheFaceWithSixteenPixelRows)
{
    OpenList();
    QAbstractItemView* list = combo->view();
    EXPECT_EQ(list->window()->width(), combo->width());
    EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).height(), 16);
    combo->hidePopup();
}

TEST_F(ComboWidget, TipAppearsOnlyForTextWiderThanTheItemLessSix)
{
    const QString text = QStringLiteral("(UTC+08:00) Beijing, Chongqing, Hong Kong, Urumqi");
    combo->ResetContent();
    combo->AddString(text.toStdString());
    const int textWidth = QFontMetrics(combo->font()).horizontalAdvance(text);

    OpenList();
    QAbstractItemView* list = combo->view();
    const QModelIndex item = list->model()->index(0, 0);
    const int chrome = combo->width() - list->viewport()->width();
    combo->hidePopup();

    for (int slack : {6, 5}) {
        combo->resize(textWidth + slack + chrome, combo->height());
        OpenList();
        ASSERT_EQ(list->viewport()->width(), textWidth + slack);
        combo->UpdateItemTip(list->visualRect(item).center());
        EXPECT_EQ(combo->IsItemTipVisible(), slack == 5) << slack;
        combo->UpdateItemTip(QPoint(-5, -5));  // outside every item
        EXPECT_FALSE(combo->IsItemTipVisible());
        combo->UpdateItemTip(list->visualRect(item).center());
        combo->hidePopup();
        EXPECT_FALSE(combo->IsItemTipVisible());
    }
    EXPECT_EQ(combo->ItemTipText(), text);
}

}  // namespace
}  // namespace velunor::test
