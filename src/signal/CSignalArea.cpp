#include "signal/CSignalArea.h"

#include "platform/BitmapResources.h"

#include <QEvent>
#include <QMetaObject>
#include <QPainter>

namespace velunor {

CSignalArea::CSignalArea(QWidget* parent, IMessageTarget* messageTarget, const IClock& clock,
                         const ISystemZone& zone, ITimerService& timers, PanelPath path)
    : QWidget(parent),
      nativePath_(path == PanelPath::NativeX11 || (path == PanelPath::Automatic && X11PanelPainter::Available())),
      emitter_(std::make_unique<SignalEmitter>(static_cast<ISignalDisplay&>(*this), messageTarget, clock, zone, timers))
{
    // Every paint covers the whole area; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (nativePath_) {
        // No backing store: an expose is repainted from the server-side panels, so it can never
        // bring back a stale panel.
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
    }
}

CSignalArea::~CSignalArea()
{
    emitter_.reset();
    painter_.Detach();
}

bool CSignalArea::LoadPanels(int darkPanelId, int lightPanelId)
{
    return LoadPanelImages(LoadBitmapResource(darkPanelId), LoadBitmapResource(lightPanelId));
}

bool CSignalArea::LoadPanelImages(const QImage& dark, const QImage& light)
{
    painter_.Detach();
    darkPanel_ = dark;
    lightPanel_ = dark.isNull() ? QImage() : light;
    if (darkPanel_.isNull() || lightPanel_.isNull())
        return false;
    setFixedSize(lightPanel_.size());
    AttachNativePainter();
    return true;
}

int CSignalArea::StartEmission(const int64_t* networkOffset, const int64_t* zoneOffset, int uncorrected, int dst,
                               int reserved, int zoneIndex, SYSTEMTIME hands, int handFrame)
{
    return emitter_->StartEmission(networkOffset, zoneOffset, uncorrected, dst, reserved, zoneIndex, hands,
                                   handFrame);
}

const QImage& CSignalArea::CurrentPanel() const
{
    return emitter_->ShownEntry() ? lightPanel_ : darkPanel_;
}

void CSignalArea::AttachNativePainter()
{
    if (!nativePath_ || darkPanel_.isNull() || lightPanel_.isNull())
        return;
    // Falls back to the window-thread path when the window's pixel format does not suit.
    const WId window = winId();
    if (!painter_.Attach(window, size() * devicePixelRatio(), darkPanel_, lightPanel_)) {
        setAttribute(Qt::WA_PaintOnScreen, false);
        nativePath_ = false;
    }
}

void CSignalArea::paintEvent(QPaintEvent*)
{
    if (darkPanel_.isNull() || lightPanel_.isNull())
        return;
    // A grab() or render() redirects the paint into an image; that one is drawn as usual.
    if (painter_.IsAttached() && !redirected(nullptr)) {
        painter_.Paint(emitter_->ShownEntry() != 0);
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, CurrentPanel());
}

bool CSignalArea::event(QEvent* event)
{
    // A new native window means the painter's window id is dead.
    if (event->type() == QEvent::WinIdChange && nativePath_) {
        painter_.Detach();
        if (internalWinId())
            AttachNativePainter();
    }
    return QWidget::event(event);
}

QPaintEngine* CSignalArea::paintEngine() const
{
    return painter_.IsAttached() ? nullptr : QWidget::paintEngine();
}

void CSignalArea::ShowStep()
{
    if (painter_.IsAttached()) {
        painter_.Paint(emitter_->ShownEntry() != 0);
        return;
    }
    // repaint(), not update(): the change must reach the screen now, not at the next coalesced
    // paint.
    QMetaObject::invokeMethod(this, [this] { repaint(); }, Qt::QueuedConnection);
}

void CSignalArea::Invalidate()
{
    QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
}

}  // namespace velunor
