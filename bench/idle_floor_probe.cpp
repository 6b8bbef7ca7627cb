// What waking once a second costs on this machine before the program does anything of its own: the
// floor under idle_probe's figures. Each case wakes on the second for a number of ticks, and the
// waking thread's CPU time (schedstat) per tick is printed:
//   bare timer      a thread reading a timerfd, nothing else;
//   X client        a window of its own connection, a 32x46 picture put on it each second;
//   Qt timer        a Qt event loop woken by a precise QTimer, nothing drawn;
//   Qt repaint      the same loop repainting a 32x46 widget of an opaque 650x630 window.
// The cases take turns, so that a change in the machine's load spreads over all of them.
// Needs a display (xvfb-run -a). Usage: idle_floor_probe [ticks per case, default 20] [rounds, default 3]
#include "support/ProbeStats.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <sys/timerfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Ticks at the start of a case that warm it up and are not counted.
constexpr int kWarmUpTicks = 2;
constexpr int kBoxWidth = 32, kBoxHeight = 46;  // about the digits that change each second
constexpr int kWindowWidth = 650, kWindowHeight = 630;

int64_t threadCpuNs()
{
    int64_t ns = 0;
    std::ifstream("/proc/thread-self/schedstat") >> ns;
    return ns;
}

// Calls `tick` on each wake of a 1 s timerfd and returns the CPU time per counted tick, in ms.
double perTickOnTimerfd(int ticks, const std::function<void(int)>& tick)
{
    const int fd = timerfd_create(CLOCK_MONOTONIC, 0);
    const itimerspec everySecond{{1, 0}, {1, 0}};
    timerfd_settime(fd, 0, &everySecond, nullptr);
    int64_t start = 0;
    for (int i = 0; i < kWarmUpTicks + ticks; ++i) {
        uint64_t expirations = 0;
        if (::read(fd, &expirations, sizeof expirations) != sizeof expirations)
            break;
        if (i == kWarmUpTicks)
            start = threadCpuNs();
        tick(i);
    }
    const int64_t spent = threadCpuNs() - start;
    ::close(fd);
    return spent / 1e6 / ticks;
}

double bareTimer(int ticks)
{
    return perTickOnTimerfd(ticks, [](int) {});
}

double xClient(int ticks)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return -1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kWindowWidth, kWindowHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection, window);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, window, 0, nullptr);
    xcb_flush(connection);
    std::vector<uint32_t> pixels(kBoxWidth * kBoxHeight);
    const double perTick = perTickOnTimerfd(ticks, [&](int i) {
        for (size_t p = 0; p < pixels.size(); ++p)
            pixels[p] = uint32_t(i * 4099 + p);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, kBoxWidth, kBoxHeight, 200, 100, 0,
                      screen->root_depth, uint32_t(pixels.size() * 4), reinterpret_cast<const uint8_t*>(pixels.data()));
        xcb_flush(connection);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            std::free(event);
    });
    xcb_disconnect(connection);
    return perTick;
}

class ChangingBox : public QWidget {
public:
    using QWidget::QWidget;
    int shade = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(shade % 256, 40, 40));
    }
};

// A Qt event loop woken each second; `repaint` says whether a widget is drawn again each time.
double qtLoop(int ticks, bool repaint)
{
    QWidget window;
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.resize(kWindowWidth, kWindowHeight);
    auto* box = new ChangingBox(&window);
    box->setGeometry(200, 100, kBoxWidth, kBoxHeight);
    window.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int done = 0;
    int64_t start = 0;
    QEventLoop loop;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (done == kWarmUpTicks)
            start = threadCpuNs();
        if (++done > kWarmUpTicks + ticks) {
            loop.quit();
            return;
        }
        if (repaint) {
            ++box->shade;
            box->update();
        }
    });
    timer.start(1000);
    loop.exec();
    return (threadCpuNs() - start) / 1e6 / ticks;
}

}  // namespace

int main(int argc, char** argv)
{
    // As the program itself: repaints through the X socket.
    qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::array<std::pair<const char*, std::function<double()>>, 4> cases{{
        {"bare timer", [&] { return bareTimer(ticks); }},
        {"X client", [&] { return xClient(ticks); }},
        {"Qt timer", [&] { return qtLoop(ticks, false); }},
        {"Qt repaint", [&] { return qtLoop(ticks, true); }},
    }};
    std::printf("CPU time of the woken thread per tick, %d ticks a case, %d rounds\n", ticks, rounds);
    std::map<std::string, std::vector<double>> figures;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& [name, run] : cases) {
            const double ms = run();
            if (ms < 0) {
                std::fprintf(stderr, "no X server reached\n");
                return 1;
            }
            figures[name].push_back(ms);
            std::printf("  round %d %-11s %.3f ms\n", round + 1, name, ms);
            std::fflush(stdout);
        }
    }
    std::printf("%-11s %18s %14s\n", "case", "median ms/tick", "% of a core");
    for (const auto& [name, run] : cases) {
        const double median = velunor::bench::summarize(figures[name]).p50;
        std::printf("%-11s %18.3f %14.4f\n", name, median, median / 10);
    }
    return 0;
}
