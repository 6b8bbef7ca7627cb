#pragma once
// The soft drop shadow of a borderless window: a frameless, translucent window that lets all
// input through, owned by the window and stacked with it, a few pixels below and to the right.
// Its picture is computed from the window's shape (ShadowImage.h) and follows the window's moves,
// resizes, minimising, restoring, showing and hiding. It is shown only while the window system
// blends per-pixel alpha, and follows that state when it changes.
#include "platform/WindowSystemAlpha.h"
#include "ui/controls/ShadowImage.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <cstdint>
#include <functional>

class QWidget;

namespace velunor {

class CWndShadow : public QObject {
    Q_OBJECT
public:
    enum ShadowStatus : uint8_t {
        Enabled = 1,
        Visible = 2,
        ParentVisible = 4,
        DisabledByWindowSystem = 8,  // the window system cannot blend the shadow
    };
    // Asks the window system whether it can show the shadow now.
    using AlphaSupportProbe = std::function<bool()>;

    // Once per program, before the first Create; false when it was done already.
    static bool InitializeShadows(AlphaSupportProbe probe = PerPixelAlphaWindowsAvailable);
    // Asks the probe again and shows or hides every shadow accordingly. A poll calls it while
    // shadows exist; it is public so that a notice of the change can call it at once.
    static void WindowSystemChanged();

    CWndShadow() = default;
    ~CWndShadow() override;
    CWndShadow(const CWndShadow&) = delete;
    CWndShadow& operator=(const CWndShadow&) = delete;

    // Gives `parent` its shadow and starts following it. Does nothing before InitializeShadows.
    void Create(QWidget* parent);
    // Offsets of the shadow from its parent, each from -20 to 20; anything else is refused.
    bool SetPosition(int x, int y);
    // Shows the shadow when its parent is shown, neither minimised nor maximised, and the window
    // system can blend it; hides it otherwise.
    void Show(QWidget* parent);
    // Recomputes the picture from the parent's shape and places the shadow.
    void Update(QWidget* parent);

    uint8_t Status() const { return status_; }
    // The shadow's own window; null before Create and after the parent is gone.
    QWidget* ShadowWindow() const { return shadow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Active() const { return (status_ & Enabled) && !(status_ & DisabledByWindowSystem); }
    void ParentMoved();
    void ParentSized();
    void ParentShownOrHidden(bool shown);
    void AskWindowSystem();

    QPointer<QWidget> parent_;
    QPointer<QWidget> shadow_;
    uint8_t status_ = 0;
    tShadowParams params_;
    QSize lastParentSize_;
    bool updatePending_ = false;
};

}  // namespace velunor
