#include "gui/skin/ScreenRatioFollower.h"

#include <QEvent>
#include <QWidget>

namespace velunor {
namespace {

class ScreenRatioFollower final : public QObject {
public:
    ScreenRatioFollower(QWidget& widget, std::function<void()> redraw)
        : QObject(&widget), redraw_(std::move(redraw))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show)
            redraw_();
        return false;
    }

private:
    std::function<void()> redraw_;
};

}  // namespace

void followScreenRatio(QWidget& widget, std::function<void()> redraw)
{
    new ScreenRatioFollower(widget, std::move(redraw));
}

}  // namespace velunor
