#pragma once
// The soft drop shadow of a borderless window: a frameless, translucent window that lets all
// input through, owned by the window and stacked with it, a few pixels below and to the right.
// Its picture is computed from the window's shape (ShadowImage.h) and follows the window's moves,
// resizes, minimising, restoring, showing and hiding. It is shown only while the window system
// blends per-pixel alpha, and follows that state when it changes.
#include "platform/WindowSystemAlpha.h"
#include "core/skin/ShadowImage.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <cstdint>
#include <functional>

class QWidget;

namespace velunor {

class WindowShadow : public QObject {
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

    // Once per program, before the first create; false when it was done already.
    static bool initializeShadows(AlphaSupportProbe probe = perPixelAlphaWindowsAvailable);
    // Asks the probe again and shows or hides every shadow accordingly. The window system's
    // notice of a compositing manager starting or stopping calls it while shadows exist.
    static void windowSystemChanged();

    WindowShadow() = default;
    ~WindowShadow() override;
    WindowShadow(const WindowShadow&) = delete;
    WindowShadow& operator=(const WindowShadow&) = delete;

    // Gives `parent` its shadow and starts following it. Does nothing before initializeShadows.
    void create(QWidget* parent);
    // offsets of the shadow from its parent, each from -20 to 20; anything else is refused.
    bool setPosition(int x, int y);
    // Shows the shadow when its parent is shown, neither minimised nor maximised, and the window
    // system can blend it; hides it otherwise.
    void show(QWidget* parent);
    // Recomputes the picture from the parent's shape and places the shadow.
    void update(QWidget* parent);

    uint8_t status() const { return status_; }
    // The shadow's own window; null before create and after the parent is gone.
    QWidget* shadowWindow() const { return shadow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool active() const { return (status_ & Enabled) && !(status_ & DisabledByWindowSystem); }
    void parentMoved();
    void parentSized();
    void parentShownOrHidden(bool shown);
    void askWindowSystem();

    QPointer<QWidget> parent_;
    QPointer<QWidget> shadow_;
    uint8_t status_ = 0;
    ShadowStyle params_;
    QSize lastParentSize_;
    bool updatePending_ = false;
};

}  // namespace velunor
