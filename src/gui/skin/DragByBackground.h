#pragma once
// Lets the user move a borderless window by pressing on any point that no control takes, also
// on a panel that is part of the window. A move starts only once the pressed pointer has gone the
// platform's drag distance, so a click on the background moves nothing (a window manager handed
// a move on the press alone may keep the window on the pointer after the release). The window
// system then moves it when it can; where it cannot (no window manager, offscreen), the window
// follows the pointer itself.
#include <QObject>
#include <QPoint>

class QWidget;

namespace velunor {

class DragByBackground final : public QObject {
    Q_OBJECT
public:
    // Watches the mouse presses that reach `window` (its own and those its children pass on);
    // what moves is the top-level window that holds it.
    explicit DragByBackground(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pointer has gone far enough from where it was pressed: the window system takes the
    // move over, or the window follows.
    void startMove();

    QWidget& window_;
    bool pressed_ = false;
    bool following_ = false;
    QPoint pressPos_;  // global
    QPoint grabOffset_;
};

}  // namespace velunor
