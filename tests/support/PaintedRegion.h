#pragma once
// What a widget is asked to paint, gathered over its paint events while this lives.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace velunor::test {

class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintedRegion() override { widget_.removeEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget& widget_;
};

}  // namespace velunor::test
