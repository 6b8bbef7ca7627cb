#pragma once
// The panel the watch is held against: dark for a display entry of 0, light for 1. It owns the
// emitter that plays a frame through it.
#include "platform/Clock.h"
#include "platform/MessageTarget.h"
#include "platform/SystemZone.h"
#include "platform/TimerService.h"
#include "signal/SignalDisplay.h"
#include "signal/SignalEmitter.h"
#include "signal/X11PanelPainter.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace velunor {

constexpr int kDarkPanelId = 145;
constexpr int kLightPanelId = 146;

class CSignalArea : public QWidget, private ISignalDisplay {
    Q_OBJECT
public:
    enum class PanelPath {
        Automatic,     // NativeX11 where the application runs on X11, else WindowThread
        WindowThread,  // each change is a queued repaint() on the window thread
        NativeX11,     // the emission thread copies the panel to the area's own X11 window
    };

    // messageTarget (the main window) receives WM_SIGNAL_STARTED and WM_SIGNAL_ENDED; it must be
    // closed (QtMessageTarget::Close) before this area is destroyed during an emission, since the
    // area joins the emission thread, which may be sending WM_SIGNAL_ENDED.
    CSignalArea(QWidget* parent, IMessageTarget* messageTarget, const IClock& clock = DefaultClock(),
                const ISystemZone& zone = DefaultSystemZone(), ITimerService& timers = DefaultTimerService(),
                PanelPath path = PanelPath::Automatic);
    // Stops and joins a running emission first.
    ~CSignalArea() override;

    // Loads the panels from the bitmap resources and sizes the area to the light panel. False,
    // with the size unchanged, when a bitmap is missing; the area then paints nothing.
    bool LoadPanels(int darkPanelId, int lightPanelId);
    bool LoadPanelImages(const QImage& dark, const QImage& light);

    // Plays one frame; 1 when started, 0 (and nothing sent) when an emission already runs.
    // WM_SIGNAL_STARTED reaches messageTarget before this returns; WM_SIGNAL_ENDED follows once,
    // from the emission thread, after the last step (or a 2 s stall). The main window calls it:
    //   Calibrate with a network offset:  StartEmission(&network, &zone, 0, dst, 0, zoneRow, hands, 0)
    //   Calibrate without one, Correct:   StartEmission(nullptr, nullptr, 1, dst, 0, zoneRow, hands, 0)
    //   WM_ADJUST_HANDS (hand frame):     StartEmission(&network, &zone, 0, dst, 0, zoneRow, handTime, 1)
    // with copies of the time keeper's offsets (100 ns units); handTime's hour (1 to 12), minute
    // and second are the positions of the watch's hands.
    int StartEmission(const int64_t* networkOffset, const int64_t* zoneOffset, int uncorrected, int dst,
                      int reserved, int zoneIndex, SYSTEMTIME hands, int handFrame);
    const SignalEmitter& Emitter() const { return *emitter_; }
    // True when the emission thread paints the area's native window itself.
    bool PaintsNatively() const { return painter_.IsAttached(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    QPaintEngine* paintEngine() const override;

private:
    void ShowStep() override;
    void Invalidate() override;
    const QImage& CurrentPanel() const;
    void AttachNativePainter();

    QImage darkPanel_;
    QImage lightPanel_;
    bool nativePath_ = false;
    X11PanelPainter painter_;
    std::unique_ptr<SignalEmitter> emitter_;
};

}  // namespace velunor
