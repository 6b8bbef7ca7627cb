#pragma once
// Keys as a user types them: to whatever holds the focus (the open list of a drop-down included),
// through its window's shortcuts first.
#include "settings/SettingsTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velunor::test {

// No one types before a window has the keyboard (a box that just closed hands it back to the
// window below it).
inline bool waitForTheKeyboard()
{
    QCoreApplication::processEvents();
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() || QApplication::focusWidget(); }, 2000);
}

inline void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (!waitForTheKeyboard()) {
        ADD_FAILURE() << "no window has the keyboard for key " << key;
        return;
    }
    // An open list takes the keys itself; QTest finds it.
    QWidget* focus = QApplication::activePopupWidget() ? nullptr : QApplication::focusWidget();
    QTest::keyClick(focus, key, modifiers);
}

inline std::string focusName()
{
    waitForTheKeyboard();
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : std::string("(none)");
}

// Waits until the window itself has the keyboard. (QTest's wait for an active window is content
// with the window's owner having it.)
inline bool hasTheKeyboardSoon(QWidget& window)
{
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == window.window(); }, 5000);
}

// Shows the window and asks for the keyboard: an X server without a window manager gives it to
// no one by itself.
inline void showWithTheKeyboard(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(hasTheKeyboardSoon(window));
}

// Answers the next modal box with keys once it has the keyboard. A box the keys leave open fails
// the test and is closed, so that no test waits on it.
inline void answerNextModalWithKeys(std::function<void(QWidget& modal)> keys)
{
    answerNextModal([keys](QWidget* shown) {
        QPointer<QWidget> modal(shown);
        const auto closeIfStillUp = qScopeGuard([modal] {
            if (!modal || !modal->isVisible())
                return;
            ADD_FAILURE() << "the keys left " << modal->metaObject()->className() << " open";
            if (auto* dialog = qobject_cast<QDialog*>(modal.data()))
                dialog->reject();
            else
                modal->close();
        });
        ASSERT_TRUE(hasTheKeyboardSoon(*shown));
        keys(*shown);
    });
}

// A modal box closed: a window manager gives the keyboard back to the window below, the offscreen
// platform leaves that to the program.
inline void keyboardBackTo(QWidget& window)
{
    window.activateWindow();
    EXPECT_TRUE(hasTheKeyboardSoon(window));
}

// The controls that Tab (or Shift+Tab) reaches, one per press, by object name.
inline std::vector<std::string> tabWalk(int presses, bool backwards = false)
{
    std::vector<std::string> reached;
    for (int press = 0; press < presses; ++press) {
        type(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        reached.push_back(focusName());
    }
    return reached;
}

}  // namespace velunor::test
