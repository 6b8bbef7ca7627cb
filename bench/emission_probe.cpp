// Times the signal area's panel changes on a real X server: for every change of the shown panel,
// when it reached the server's framebuffer against the ideal schedule (step k at S + 2 s +
// (k - 1) x 100 ms, the last light-to-dark edge on the whole second the frame announces).
// Both ways of painting, idle, with the other core busy, and with the window thread busy.
//   xvfb-run -a bench/emission_probe [emissions per case, default 4]
// Through a compositor nested in an X server (bench/through_compositor.sh): the program is a
// client of the compositor (Wayland, or its XWayland) and the panel is read off the X server that
// shows the compositor's output, found there by a colour of its own.
//   bench/emission_probe EMISSIONS --sample-display :N
#include "platform/BitmapResources.h"
#include "platform/Clock.h"
#include "platform/ManualResetEvent.h"
#include "gui/main/SignalPanel.h"
#include "support/ProbeStats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// last: Xlib's macros clash with Qt's names
#include "support/PanelSampler.h"
#include "support/ScreenColourLocator.h"

using namespace velunor;

namespace {

using Path = SignalPanel::PanelPath;

// Runs f on the window thread and waits for it.
void onWindowThread(QObject* context, const std::function<void()>& f)
{
    QMetaObject::invokeMethod(context, f, Qt::BlockingQueuedConnection);
}

QImage plainPanel(const QColor& colour)
{
    QImage image(248, 360, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

struct Figures {
    std::vector<double> latenessMs;
    std::vector<double> finalEdgeMs;
    int missedChanges = 0;
};

// Shown while the panel is looked for on the sampled screen.
const QColor kLocatorColour(255, 0, 255);

class Probe {
public:
    // sampleDisplay: null to read the panel where Qt says it is on DISPLAY; else the X server
    // showing a compositor's output, where the panel is looked for.
    Probe(QWidget& dialog, int emissions, const char* sampleDisplay)
        : dialog_(dialog), emissions_(emissions), sampleDisplay_(sampleDisplay)
    {
    }

    void runCase(Path path, const std::string& label, const std::function<void()>& begin,
                 const std::function<void()>& end)
    {
        SignalPanel* area = nullptr;
        onWindowThread(&dialog_, [&] {
            area = new SignalPanel(&dialog_, defaultClock(), defaultSystemZone(), defaultTimerService(), path);
            QObject::connect(&area->emitter(), &SignalEmitter::finished, &area->emitter(), [this] { ended_.set(); },
                             Qt::DirectConnection);
            area->move(32, 154);
            if (sampleDisplay_)
                area->loadPanelImages(plainPanel(kLocatorColour), plainPanel(kLocatorColour));
            else
                loadRealPanels(*area);
            area->show();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // mapped and exposed
        QPoint probePoint;
        bool native = false;
        onWindowThread(&dialog_, [&] {
            probePoint = area->mapToGlobal(QPoint(area->width() / 2, area->height() / 2));
            native = area->paintsNatively();
        });
        if (sampleDisplay_) {
            bench::parkPointer(sampleDisplay_);
            // A compositor may fade a new window in: its exact colour shows once that is over.
            std::optional<QRect> found;
            for (int attempt = 0; attempt < 40 && !found; ++attempt) {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                found = bench::locateColour(sampleDisplay_, kLocatorColour.red(), kLocatorColour.green(),
                                            kLocatorColour.blue());
            }
            if (!found) {
                std::fprintf(stderr, "the panel shows nowhere on %s\n", sampleDisplay_);
                std::exit(1);
            }
            probePoint = found->topLeft() + QPoint(found->width() / 2, found->height() / 2);
            onWindowThread(&dialog_, [&] { loadRealPanels(*area); });
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }

        bench::PanelSampler sampler(probePoint.x(), probePoint.y(), sampleDisplay_);
        if (!sampler.start()) {
            std::fprintf(stderr, "cannot reach the X server\n");
            std::exit(1);
        }
        Figures figures;
        begin();
        for (int i = 0; i < emissions_; ++i)
            runEmission(*area, sampler, figures);
        end();
        const double interval = sampler.meanIntervalMs();
        sampler.stop();
        onWindowThread(&dialog_, [&] { delete area; });

        const std::string name = platformLabel() + (native ? "native X11 window, " : "window-thread repaint, ") + label;
        bench::printSummary(name + ", lateness of every change", figures.latenessMs);
        bench::printSummary(name + ", final edge minus its whole second", figures.finalEdgeMs);
        // A stall longer than a bit period costs a step and shifts the rest of the frame by 100 ms:
        // its changes then count here rather than as lateness.
        std::printf("%s: %d changes not seen within 50 ms of their instant, screen read every %.3f ms\n\n",
                    name.c_str(), figures.missedChanges, interval);
        std::fflush(stdout);
    }

private:
    static void loadRealPanels(SignalPanel& area)
    {
        if (!area.loadPanels(Bitmap::SignalPanelDark, Bitmap::SignalPanelLight))
            area.loadPanelImages(plainPanel(QColor(16, 18, 22)), plainPanel(QColor(240, 240, 240)));
    }

    static std::string platformLabel()
    {
        return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? "Wayland, " : "";
    }

    void runEmission(SignalPanel& area, bench::PanelSampler& sampler, Figures& figures)
    {
        const IClock& clock = defaultClock();
        ended_.reset();
        sampler.takeTransitions();
        // The wall clock and the steady clock read together, to place whole seconds on the latter.
        const UtcTime pairUtc = clock.utcNow();
        const int64_t pairMonotonic = clock.monotonicNs();
        bool started = false;
        EmissionRequest uncorrected;
        uncorrected.zoneRow = 56;
        onWindowThread(&dialog_, [&] { started = area.startEmission(uncorrected); });
        if (!started || !ended_.wait(20'000)) {
            std::fprintf(stderr, "emission did not run\n");
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::vector<bench::PanelSampler::Transition> seen = sampler.takeTransitions();

        // Without network time and with a zone offset of 0 the frame carries the PC's standard
        // local time: back to UTC, then to the steady clock.
        const CivilDateTime encoded = area.emitter().encodedTime();
        CivilDateTime whole = encoded;
        whole.millisecond = 0;
        const LocalTime encodedLocal = localTimeOf(whole).value_or(LocalTime{});
        const UtcTime encodedUtc{(encodedLocal - standardOffset(defaultSystemZone())).time_since_epoch()};
        const int64_t finalEdgeNs = pairMonotonic + std::chrono::nanoseconds{encodedUtc - pairUtc}.count();
        constexpr int kLastStep = 61;

        size_t next = 0;
        for (int step = 1; step <= kLastStep; ++step) {
            const int entry = area.emitter().entry(step);
            if (entry == area.emitter().entry(step - 1))
                continue;
            const int64_t idealNs = finalEdgeNs - static_cast<int64_t>(kLastStep - step) * 100'000'000;
            // The first transition to this panel after the previous change.
            while (next < seen.size() && seen[next].light != (entry == 1))
                ++next;
            if (next >= seen.size() || seen[next].monotonicNs - idealNs > 50'000'000) {
                ++figures.missedChanges;
                continue;
            }
            const double lateMs = (seen[next].monotonicNs - idealNs) / 1e6;
            figures.latenessMs.push_back(lateMs);
            if (step == kLastStep)
                figures.finalEdgeMs.push_back(lateMs);
            ++next;
        }
    }

private:
    QWidget& dialog_;
    int emissions_;
    const char* sampleDisplay_;
    ManualResetEvent ended_;
};

}  // namespace

int main(int argc, char** argv)
{
    // Only the signal area gets a native window, not its siblings.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    const char* sampleDisplay = argc > 3 && std::string(argv[2]) == "--sample-display" ? argv[3] : nullptr;
    if (!sampleDisplay && QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "needs an X server: xvfb-run -a %s, or --sample-display\n", argv[0]);
        return 1;
    }
    const int emissions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    std::printf("%d time frames per case; lateness = reached the X framebuffer minus the ideal instant\n",
                emissions);
    // The X server competes with everything else that runs: the load says how much there was.
    if (FILE* load = std::fopen("/proc/loadavg", "r")) {
        char line[128] = {};
        if (std::fgets(line, sizeof line, load))
            std::printf("load average at start: %s", line);
        std::fclose(load);
    }
    std::printf("\n");

    QWidget dialog;
    dialog.resize(650, 630);
    dialog.show();
    Probe probe(dialog, emissions, sampleDisplay);

    // The window thread blocked 20 ms every 337 ms, as a clock redraw or a dialog might.
    QTimer busyWindow;
    busyWindow.setInterval(337);
    QObject::connect(&busyWindow, &QTimer::timeout, [] {
        QElapsedTimer spin;
        spin.start();
        while (spin.nsecsElapsed() < 20'000'000) {
        }
    });

    std::thread runner([&] {
        std::unique_ptr<bench::CpuLoad> load;
        // Only an X11 client can paint the panel natively.
        std::vector<Path> paths{Path::WindowThread};
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            paths.push_back(Path::NativeX11);
        for (Path path : paths) {
            probe.runCase(path, "idle", [] {}, [] {});
            probe.runCase(path, "other core busy", [&] { load = std::make_unique<bench::CpuLoad>(1); },
                          [&] { load.reset(); });
            probe.runCase(path, "window thread busy 20 ms every 337 ms",
                          [&] { onWindowThread(&busyWindow, [&] { busyWindow.start(); }); },
                          [&] { onWindowThread(&busyWindow, [&] { busyWindow.stop(); }); });
        }
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    runner.join();
    return 0;
}
