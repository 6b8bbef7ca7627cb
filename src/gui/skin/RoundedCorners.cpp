#include "gui/skin/RoundedCorners.h"

#include "core/skin/RoundedShape.h"
#include "gui/skin/ScreenRatioFollower.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <optional>

namespace velunor {
namespace {

// Cuts its window, again whenever it is shown and whenever it comes to another screen, until
// told to stop.
class CornerCutter final : public QObject {
    Q_OBJECT
public:
    explicit CornerCutter(QWidget& window) : QObject(&window), window_(window)
    {
        followScreenRatio(window, [this] { cut(); });
    }

    void cut(std::optional<int> diameter)
    {
        diameter_ = diameter;
        if (diameter_)
            cut();
        else
            window_.clearMask();
    }

private:
    void cut()
    {
        if (!diameter_)
            return;
        const qreal ratio = window_.devicePixelRatioF();
        const QRegion shape = roundedShape(window_.size(), *diameter_, ratio);
        window_.setMask(logicalCover(shape, ratio, window_.size()));
        if (ratio == 1.0)
            return;
        // The widget's mask reaches the window system in logical pixels blown up; the shape
        // itself goes in the window's own pixels.
        if (const QWindow* handle = window_.windowHandle(); handle && handle->handle())
            handle->handle()->setMask(shape);
    }

    QWidget& window_;
    std::optional<int> diameter_;
};

CornerCutter& cutterOf(QWidget& window)
{
    auto* cutter = window.findChild<CornerCutter*>({}, Qt::FindDirectChildrenOnly);
    return cutter ? *cutter : *new CornerCutter(window);
}

}  // namespace

void roundWindowCorners(QWidget& window, int cornerDiameter) { cutterOf(window).cut(cornerDiameter); }

void stopCuttingCorners(QWidget& window) { cutterOf(window).cut(std::nullopt); }

}  // namespace velunor

#include "RoundedCorners.moc"
