#pragma once
// Reads one pixel of the screen back from the X server, over and over on a thread of its own,
// and keeps the moments at which it turned from dark to light or back. What the server's
// framebuffer holds is what a real monitor would be sent, so this times a panel change from end to
// end: emission thread, painting, the X server. Under a nested compositor the X server read is
// the one that shows the compositor's output, so the compositor's repaint is timed too.
#include "platform/Clock.h"
#include "platform/RealTimePriority.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

namespace velunor::bench {

class PanelSampler {
public:
    struct Transition {
        int64_t monotonicNs;  // halfway through the first read that saw the new panel
        bool light;
    };

    // x, y: screen coordinates of the pixel on `display` (DISPLAY when null). False from start
    // when the server cannot be reached.
    PanelSampler(int x, int y, const char* display = nullptr) : x_(x), y_(y), displayName_(display) {}
    ~PanelSampler() { stop(); }

    bool start()
    {
        display_ = XOpenDisplay(displayName_);
        if (!display_)
            return false;
        stop_ = false;
        thread_ = std::thread([this] { run(); });
        return true;
    }

    void stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (display_)
            XCloseDisplay(display_);
        display_ = nullptr;
    }

    std::vector<Transition> takeTransitions()
    {
        std::lock_guard lock(mutex_);
        std::vector<Transition> taken;
        taken.swap(transitions_);
        return taken;
    }

    // Time between two reads, for the resolution of the figures.
    double meanIntervalMs() const { return reads_ ? spanNs_ / 1e6 / reads_ : 0; }

private:
    void run()
    {
        // The instrument must not be the one kept waiting on a busy machine.
        raiseToRealTimePriority();
        const IClock& clock = defaultClock();
        const Window root = DefaultRootWindow(display_);
        int last = -1;
        const int64_t begin = clock.monotonicNs();
        while (!stop_) {
            const int64_t sent = clock.monotonicNs();
            XImage* image = XGetImage(display_, root, x_, y_, 1, 1, AllPlanes, ZPixmap);
            const int64_t received = clock.monotonicNs();
            if (!image)
                continue;
            const unsigned long pixel = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            const int brightness = static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
            const int light = brightness > 3 * 128 ? 1 : 0;
            if (light != last && last >= 0) {
                std::lock_guard lock(mutex_);
                transitions_.push_back({(sent + received) / 2, light == 1});
            }
            last = light;
            ++reads_;
            spanNs_ = received - begin;
            timespec pause{0, 100'000};  // leaves the server and the other threads room
            nanosleep(&pause, nullptr);
        }
    }

    int x_, y_;
    const char* displayName_;
    Display* display_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Transition> transitions_;
    std::atomic<int64_t> reads_{0};
    std::atomic<int64_t> spanNs_{0};
};

}  // namespace velunor::bench
