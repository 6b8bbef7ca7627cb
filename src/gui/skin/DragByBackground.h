#pragma once
// Lets the user move a borderless window by pressing on any point that no control takes, also
// on a panel that is part of the window. The window system moves it when it can; where it cannot
// (no window manager, offscreen), the window follows the pointer itself.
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
    QWidget& window_;
    bool following_ = false;
    QPoint grabOffset_;
};

}  // namespace velunor
