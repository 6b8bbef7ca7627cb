#pragma once
// The panel the watch is held against: dark for a display entry of 0, light for 1. It owns the
// emitter that plays a frame through it.
#include "artwork/BitmapTable.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"
#include "platform/TimerService.h"
#include "core/signal/SignalDisplay.h"
#include "core/signal/SignalEmitter.h"
#include "gui/main/PresentationAim.h"
#include "platform/X11PanelPainter.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace velunor {

class SignalPanel : public QWidget, private ISignalDisplay {
    Q_OBJECT
public:
    enum class PanelPath {
        Automatic,     // NativeX11 where the application runs on X11, else WindowThread
        WindowThread,  // each change is a queued repaint() on the window thread
        NativeX11,     // the emission thread copies the panel to the area's own X11 window
    };

    SignalPanel(QWidget* parent, const IClock& clock = defaultClock(), const ISystemZone& zone = defaultSystemZone(),
                ITimerService& timers = defaultTimerService(), PanelPath path = PanelPath::Automatic);
    // Stops and joins a running emission first.
    ~SignalPanel() override;

    // Loads the panels from the bitmap resources and sizes the area to the light panel. False,
    // with the size unchanged, when a bitmap is missing; the area then paints nothing.
    bool loadPanels(Bitmap dark, Bitmap light);
    bool loadPanelImages(const QImage& dark, const QImage& light);

    // Plays one frame; false (and nothing signalled) while an emission runs. The emitter signals
    // started() before this returns and finished() once, from the emission thread, after the
    // last step (or a 2 s stall).
    // Through a compositor that tells when a commit reached the screen, the frame is aimed at
    // its repaints (PresentationAim).
    bool startEmission(const EmissionRequest& request);
    SignalEmitter& emitter() { return *emitter_; }
    const SignalEmitter& emitter() const { return *emitter_; }
    // True when the emission thread paints the area's native window itself.
    bool paintsNatively() const { return painter_.isAttached(); }

signals:
    // A frame began (before startEmission returns), and ended: its last step passed or it stopped.
    void frameStarted();
    void frameFinished(velunor::FrameEnd end);
    // Through a compositor that tells: the frame's last edge reached the screen this long after
    // its whole second.
    void lastEdgePresented(int64_t latenessNs);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    QPaintEngine* paintEngine() const override;

private:
    void showStep(const ShownStep& step) override;
    void frameEnded() override;
    const QImage& currentPanel() const;
    void paintNatively();
    void attachNativePainter();
    void prepareAim();
    // Pictures drawn for the screen the panel has come to, between frames.
    void redrawForScreen();

    QImage darkPanel_;
    QImage lightPanel_;
    std::optional<std::pair<Bitmap, Bitmap>> panelBitmaps_;  // where the panels came from; none: given as pictures
    bool nativePath_ = false;
    X11PanelPainter painter_;
    // The step the panel shows (entry 0 at rest): written by the emission thread, read by every
    // paint.
    ShownStep shownStep() const;
    mutable std::mutex shownMutex_;
    ShownStep shown_;
    const IClock& clock_;
    std::unique_ptr<SignalEmitter> emitter_;
    PresentationAim* aim_ = nullptr;
    bool aimPrepared_ = false;
};

}  // namespace velunor
