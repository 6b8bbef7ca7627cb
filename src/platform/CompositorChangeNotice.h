#pragma once
// Tells, on the window thread, when a compositing manager may have started or stopped, so that
// whoever depends on it asks again instead of polling. On X11 the window system sends a notice
// when the _NET_WM_CM_S<screen> selection changes owner (XFixes); elsewhere nothing is told.
#include <QAbstractNativeEventFilter>

#include <functional>

namespace velunor {

class CompositorChangeNotice final : public QAbstractNativeEventFilter {
public:
    explicit CompositorChangeNotice(std::function<void()> onChange);
    ~CompositorChangeNotice() override;
    CompositorChangeNotice(const CompositorChangeNotice&) = delete;
    CompositorChangeNotice& operator=(const CompositorChangeNotice&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> onChange_;
    int selectionNotifyType_ = -1;  // the XFixes selection notice's event type; -1 when none comes
};

}  // namespace velunor
