#pragma once
// Puts a panel on an X11 window from any thread, through a connection of its own: both panels
// live on the server as pixmaps, and each change is one copy request and a round trip. The window
// thread and its backing store stay out of the way, so an edge reaches the screen on time even
// while the window thread is busy.
#include <QImage>
#include <QSize>

#include <memory>
#include <functional>
#include <mutex>

namespace velunor {

class X11PanelPainter {
public:
    X11PanelPainter();
    ~X11PanelPainter();
    X11PanelPainter(const X11PanelPainter&) = delete;
    X11PanelPainter& operator=(const X11PanelPainter&) = delete;

    // True when the application runs on X11 (or XWayland).
    static bool available();

    // Uploads both panels for this window, scaled to its size in device pixels. False (and
    // nothing attached) when the server cannot be reached or the window's pixel format is not
    // 24-bit true colour.
    bool attach(unsigned long windowId, QSize devicePixels, const QImage& dark, const QImage& light);
    void detach();
    bool isAttached() const;

    // The panel is in the server's framebuffer when this returns. Which one is asked under the
    // painter's lock: of two threads painting at once, the later one shows the latest panel.
    void paint(const std::function<bool()>& light);

private:
    struct Connection;
    mutable std::mutex mutex_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace velunor
