// A press on a window's background moves it only once the pointer has gone the platform's drag
// distance with the button held; a click, or a shake smaller than that, leaves it where it is.
#include "gui/skin/DragByBackground.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace velunor::test {
namespace {

void moveHeld(QWidget& window, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(window.mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
}

TEST(DragByBackground, AMoveStartsOnlyPastTheDragDistance)
{
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    ASSERT_GT(distance, 1);
    struct Case {
        std::vector<QPoint> path;  // pointer steps from the press, button held
        QPoint moved;              // how far the window went
    };
    const Case cases[] = {
        {{}, {0, 0}},                                                  // a click
        {{{distance - 1, 0}, {0, 0}}, {0, 0}},                         // a shake within the distance
        {{{distance - 1, 0}, {distance, 0}}, {distance, 0}},           // then past it: the whole way
        {{{30, 12}}, {30, 12}},                                        // one step past it
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(200, 120);
        window.move(100, 100);
        new DragByBackground(window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();
        const QPoint grab(50, 50);
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, grab);
        for (const QPoint step : c.path)
            moveHeld(window, grab + step);
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, grab + (c.path.empty() ? QPoint() : c.path.back()));
        // After the release the pointer moves without the window.
        moveHeld(window, grab + QPoint(70, 40));
        EXPECT_EQ(window.pos() - start, c.moved) << c.path.size();
    }
}

}  // namespace
}  // namespace velunor::test
