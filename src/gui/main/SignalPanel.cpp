#include "gui/main/SignalPanel.h"

#include "platform/BitmapResources.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/SkinImage.h"

#include <QEvent>
#include <QMetaObject>
#include <QPainter>
#include <QWindow>

namespace velunor {

SignalPanel::SignalPanel(QWidget* parent, const IClock& clock, const ISystemZone& zone, ITimerService& timers,
                         PanelPath path)
    : QWidget(parent),
      nativePath_(path == PanelPath::NativeX11 || (path == PanelPath::Automatic && X11PanelPainter::available())),
      clock_(clock),
      emitter_(std::make_unique<SignalEmitter>(static_cast<ISignalDisplay&>(*this), clock, zone, timers))
{
    // Every paint covers the whole area; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (nativePath_) {
        // No backing store: an expose is repainted from the server-side panels, so it can never
        // bring back a stale panel.
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
    }
    followScreenRatio(*this, [this] { redrawForScreen(); });
    connect(emitter_.get(), &SignalEmitter::started, this, &SignalPanel::frameStarted);
    // The emitter is the receiver of its own finished(): a report still queued when the panel
    // goes with it is dropped. New pictures wait for the end of a frame: loading them detaches the
    // native painter.
    connect(emitter_.get(), &SignalEmitter::finished, emitter_.get(), [this](FrameEnd end) {
        redrawForScreen();
        emit frameFinished(end);
    }, Qt::QueuedConnection);
}

SignalPanel::~SignalPanel()
{
    // The emission thread reads the emitter through this panel until its frame has ended, so the
    // frame ends before the emitter goes.
    emitter_->stop();
    delete aim_;
    emitter_.reset();
    painter_.detach();
}

bool SignalPanel::startEmission(const EmissionRequest& request)
{
    prepareAim();
    if (!emitter_->startEmission(request))
        return false;
    if (aim_)
        aim_->frameStarted();
    return true;
}

void SignalPanel::prepareAim()
{
    QWindow* window = this->window()->windowHandle();
    if (aimPrepared_ || painter_.isAttached() || !window)
        return;
    aimPrepared_ = true;
    auto feedback = std::make_unique<PresentationFeedback>(*window);
    if (!feedback->available())
        return;
    aim_ = new PresentationAim(*this, clock_, std::move(feedback));
    emitter_->setAimedAhead(true);
    connect(aim_, &PresentationAim::aimChanged, this, [this](const ChangeAim& aim) { emitter_->setAim(aim); });
    connect(aim_, &PresentationAim::lastEdgePresented, this, &SignalPanel::lastEdgePresented);
}

bool SignalPanel::loadPanels(Bitmap dark, Bitmap light)
{
    const qreal ratio = devicePixelRatioF();
    const bool loaded = loadPanelImages(loadBitmapResource(dark, ratio), loadBitmapResource(light, ratio));
    if (loaded)
        panelBitmaps_ = std::pair{dark, light};
    else
        panelBitmaps_.reset();
    return loaded;
}

void SignalPanel::redrawForScreen()
{
    if (emitter_->isEmitting() || !panelBitmaps_ ||
        isDrawnForScreen(darkPanel_.devicePixelRatio(), devicePixelRatioF()))
        return;
    loadPanels(panelBitmaps_->first, panelBitmaps_->second);
}

bool SignalPanel::loadPanelImages(const QImage& dark, const QImage& light)
{
    panelBitmaps_.reset();
    painter_.detach();
    darkPanel_ = dark;
    lightPanel_ = dark.isNull() ? QImage() : light;
    if (darkPanel_.isNull() || lightPanel_.isNull())
        return false;
    setFixedSize(logicalSize(lightPanel_));
    attachNativePainter();
    update();
    return true;
}

const QImage& SignalPanel::currentPanel() const
{
    return shownStep().entry != 0 ? lightPanel_ : darkPanel_;
}

void SignalPanel::attachNativePainter()
{
    if (!nativePath_ || darkPanel_.isNull() || lightPanel_.isNull())
        return;
    // Falls back to the window-thread path when the window's pixel format does not suit.
    const WId window = winId();
    if (!painter_.attach(window, size() * devicePixelRatio(), darkPanel_, lightPanel_)) {
        setAttribute(Qt::WA_PaintOnScreen, false);
        nativePath_ = false;
    }
}

void SignalPanel::paintEvent(QPaintEvent*)
{
    if (darkPanel_.isNull() || lightPanel_.isNull())
        return;
    // A grab() or render() redirects the paint into an image; that one is drawn as usual.
    if (painter_.isAttached() && !redirected(nullptr)) {
        paintNatively();
        return;
    }
    if (aim_)
        aim_->painting(shownStep());
    // Never smoothed, not even between two drawn sets: the watch sees two flat panels, and a
    // blend of their lines would put new greys on them.
    QPainter painter(this);
    painter.drawImage(0, 0, currentPanel());
}

bool SignalPanel::event(QEvent* event)
{
    // A new native window means the painter's window id is dead.
    if (event->type() == QEvent::WinIdChange && nativePath_) {
        painter_.detach();
        if (internalWinId())
            attachNativePainter();
    }
    return QWidget::event(event);
}

QPaintEngine* SignalPanel::paintEngine() const
{
    return painter_.isAttached() ? nullptr : QWidget::paintEngine();
}

// An expose repaints on the window thread while steps paint on the emission thread; the step
// is read as the panel is painted, so a repaint can never put back the panel a step replaced.
void SignalPanel::paintNatively()
{
    painter_.paint([this] { return shownStep().entry != 0; });
}

ShownStep SignalPanel::shownStep() const
{
    std::lock_guard lock(shownMutex_);
    return shown_;
}

void SignalPanel::showStep(const ShownStep& step)
{
    {
        std::lock_guard lock(shownMutex_);
        shown_ = step;
    }
    if (painter_.isAttached()) {
        paintNatively();
        return;
    }
    // repaint(), not update(): the change must reach the screen now, not at the next coalesced
    // paint.
    QMetaObject::invokeMethod(this, [this] { repaint(); }, Qt::QueuedConnection);
}

void SignalPanel::frameEnded()
{
    {
        std::lock_guard lock(shownMutex_);
        shown_ = {};
    }
    QMetaObject::invokeMethod(this, [this] {
        if (aim_)
            aim_->frameEnded();
        update();
    }, Qt::QueuedConnection);
}

}  // namespace velunor
