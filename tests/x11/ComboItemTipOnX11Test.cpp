// On a real X server: the tip of a zone name too long for the list opens under the pointer and
// stays open while the pointer rests there (the list must not see the pointer leave for the tip).
#include "gui/skin/SkinnedComboBox.h"
#include "support/EventLoop.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include <string>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

TEST(ComboItemTipOnX11, StaysOpenUnderTheRestingPointer)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under an X server";
    QWidget window;
    window.setGeometry(100, 100, 300, 120);
    auto* combo = new SkinnedComboBox(&window);
    combo->setGeometry(10, 10, 209, 32);
    // Longer than the screen is wide: even the list, as wide as its longest row, cuts it.
    std::string longName = "(GMT+08:00) Beijing, Chongqing, Hong Kong SAR, Urumqi";
    while (longName.size() < 600)
        longName += ", and a long tail of names";
    combo->addItem(longName);
    combo->addItem("UTC");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    processEventsFor(200);

    // A real pointer move: the X server sends the motion to the list, whose item then opens the tip.
    const QRect item = list->visualRect(list->model()->index(0, 0));
    QCursor::setPos(list->viewport()->mapToGlobal(QPoint(40, item.center().y())));
    ASSERT_TRUE(processEventsUntil([&] { return combo->isItemTipVisible(); }, 5000)) << "no tip opened";
    processEventsFor(500);
    EXPECT_TRUE(combo->isItemTipVisible()) << "the tip closed under the resting pointer";
    combo->hidePopup();
}

}  // namespace
}  // namespace velunor::test
