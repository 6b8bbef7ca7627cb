/*
 * Runs a widget's redraw callback from an event filter, on each show and each change of screen.
 * The picture overload builds on the plain one and passes a drawing on only when
 * redrawnForScreen() returns one.
 */
#include "gui/skin/ScreenRatioFollower.h"

#include "platform/BitmapResources.h"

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
    // The widget becomes its parent and deletes it, so no pointer is kept.
    new ScreenRatioFollower(widget, std::move(redraw));
}

void followScreenRatio(QWidget& widget, const std::optional<Bitmap>& bitmap, const QImage& shown,
                       std::function<void(const QImage&)> adopt)
{
    // Bitmap and image are captured by reference: they must stay alive as long as events reach the
    // widget.
    followScreenRatio(widget, [&widget, &bitmap, &shown, adopt = std::move(adopt)] {
        const QImage drawing = redrawnForScreen(bitmap, shown, widget.devicePixelRatioF());
        if (!drawing.isNull())
            adopt(drawing);
    });
}

}  // namespace velunor
