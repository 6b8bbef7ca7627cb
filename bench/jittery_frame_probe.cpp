// The real program's frame against the true second on a jittery network. Three honest servers on
// 127.0.0.40-42 port 123 serve this PC's clock 300 ms ahead (so a frame from the PC's own time is
// plainly 300 ms off) and hold every reply back by a random 0 to HOLD ms on its way home after
// stamping it. Each run starts the program on them, waits for its update to end, presses Enter,
// reads the signal panel off the X server, decodes the frame it showed, and compares its final
// edge with the true whole second (the servers' time) that the frame announces. Then Alt+Enter
// sends a frame from the PC's own time, whose edge against the PC's second is what the way to the
// screen alone costs at that moment.
// Needs an X server (xvfb-run -a -s "-screen 0 1024x768x24"), xdotool and the right to bind port 123.
// Usage: jittery_frame_probe PATH/TO/velunor [runs, default 10] [HOLD ms, default 20]
#include "support/FrameReading.h"
#include "support/LoopbackServerSet.h"
#include "support/ProbeProfile.h"
#include "support/ProbeStats.h"
#include "support/ProgramWindow.h"
#include "support/ThreadActivity.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/PanelSampler.h"  // last: Xlib's macros clash with Qt's names

using namespace velunor;

namespace {

constexpr int kFirstHost = 40;
constexpr int kShiftMs = 300;
constexpr int kUpdateTimeoutMs = 30'000;
constexpr int kPositions = 61;
constexpr int64_t kStepNs = 100'000'000;
// From Enter to the frame's end: the next whole second, two seconds' lead and 61 steps.
constexpr unsigned long kEmissionMs = 10'000;

int64_t nowNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

// The wall clock less the steady clock, read as close together as a few tries allow.
int64_t wallLessSteadyNs()
{
    int64_t best = 0, tightest = INT64_MAX;
    for (int i = 0; i < 5; ++i) {
        const int64_t before = nowNs(CLOCK_MONOTONIC);
        const int64_t wall = nowNs(CLOCK_REALTIME);
        const int64_t after = nowNs(CLOCK_MONOTONIC);
        if (after - before < tightest) {
            tightest = after - before;
            best = wall - (before + after) / 2;
        }
    }
    return best;
}

struct ReadFrame {
    std::optional<test::DecodedFrame> frame;
    int64_t finalEdgeNs = 0;  // steady clock
};

// The frame from the panel's transitions: the last change to dark is its final edge, and each
// position is read in the middle of its 100 ms step, counted back from there.
ReadFrame readFrame(const std::vector<bench::PanelSampler::Transition>& seen)
{
    ReadFrame read;
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
        if (!it->light) {
            read.finalEdgeNs = it->monotonicNs;
            break;
        }
    if (read.finalEdgeNs == 0)
        return read;
    std::vector<int> positions;
    for (int p = 0; p < kPositions; ++p) {
        const int64_t at = read.finalEdgeNs - (kPositions - 1 - p) * kStepNs + kStepNs / 2;
        int light = seen.front().light ? 0 : 1;  // before its first change
        for (const auto& transition : seen)
            if (transition.monotonicNs <= at)
                light = transition.light ? 1 : 0;
        positions.push_back(light);
    }
    read.frame = test::decodeFrame(positions);
    return read;
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double one = 0;
    in >> one;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", one);
    return text;
}

// Presses the key and follows the emission it starts: the final edge minus the whole second the
// frame announces, in ms, on a clock shiftMs ahead of the PC's; none (with the reason printed)
// when no frame was read.
std::optional<double> measureFrame(const QString& key, int shiftMs, int run)
{
    const std::optional<QPoint> centre = bench::pressKey(key);
    if (!centre) {
        std::printf("run %d: %s not delivered\n", run, qPrintable(key));
        return std::nullopt;
    }
    bench::PanelSampler panel(centre->x(), centre->y());
    panel.start();
    QThread::msleep(kEmissionMs);
    const std::vector<bench::PanelSampler::Transition> seen = panel.takeTransitions();
    panel.stop();
    const ReadFrame read = readFrame(seen);
    if (!read.frame) {
        std::printf("run %d: no frame read (%zu changes seen)\n", run, seen.size());
        return std::nullopt;
    }
    const int64_t trueEdgeNs = read.finalEdgeNs + wallLessSteadyNs() + int64_t{shiftMs} * 1'000'000;
    const int64_t wholeSecond = (trueEdgeNs + 500'000'000) / 1'000'000'000;
    const double errorMs = static_cast<double>(trueEdgeNs - wholeSecond * 1'000'000'000) / 1e6;
    const bool sameSecond = read.frame->time.second == wholeSecond % 60;
    std::printf("run %d: %s frame %02d:%02d:%02d, final edge %+.3f ms from its second%s (load %s)\n", run,
                qPrintable(key), read.frame->time.hour, read.frame->time.minute, read.frame->time.second, errorMs,
                sameSecond ? "" : ", but it announces another second", loadAverage().c_str());
    return sameSecond ? std::optional(errorMs) : std::nullopt;
}

struct RunFigures {
    std::optional<double> networkMs;  // the frame after the update, against the true second
    std::optional<double> ownMs;      // the PC's own frame, against the PC's second
};

// One start of the program, its update, and both frames measured as above.
RunFigures runOnce(const QString& program, int run)
{
    QProcess velunor;
    velunor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    velunor.start(program, {});
    if (!velunor.waitForStarted()) {
        std::printf("run %d: the program did not start\n", run);
        return {};
    }
    const auto pid = static_cast<pid_t>(velunor.processId());
    RunFigures figures;
    if (!bench::waitForThreadToComeAndGo(pid, "NTP update", kUpdateTimeoutMs)) {
        std::printf("run %d: no update came and went within %d s\n", run, kUpdateTimeoutMs / 1000);
    } else {
        QThread::msleep(300);  // the update's end reaches the window
        figures.networkMs = measureFrame(QStringLiteral("Return"), kShiftMs, run);
        figures.ownMs = measureFrame(QStringLiteral("alt+Return"), 0, run);
    }
    std::fflush(stdout);
    ::kill(pid, SIGTERM);
    if (!velunor.waitForFinished(10'000)) {
        velunor.kill();
        velunor.waitForFinished();
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "usage (on an X server, e.g. under xvfb-run -a): %s PATH/TO/velunor [runs] [hold ms]\n",
                     argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
    const int holdMs = argc > 3 ? std::atoi(argv[3]) : 20;
    test::LoopbackServerSet net(defaultClock(), 3, kNtpPort, kFirstHost);
    if (!net.allServing()) {
        std::fprintf(stderr, "cannot serve on 127.0.0.%d-%d port 123 (taken, or no right to bind it)\n", kFirstHost,
                     kFirstHost + 2);
        return 1;
    }
    for (int i = 0; i < net.count(); ++i) {
        net.server(i).setShift(std::chrono::milliseconds{kShiftMs});
        net.server(i).setReturnHoldMs(holdMs);
    }
    // A portable copy keeps its profile beside it.
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("velunor"));
    QFile original(QString::fromLocal8Bit(argv[1]));
    if (!original.copy(program) || !bench::writeProbeProfile(folder.path(), net.serverList().c_str())) {
        std::fprintf(stderr, "cannot set up %s in %s\n", argv[1], qPrintable(folder.path()));
        return 1;
    }
    std::printf("three honest servers on %s port 123, %d ms ahead of this PC, holding each reply back 0-%d ms on "
                "its way home; %d runs, load average at start %s\n",
                net.serverList().c_str(), kShiftMs, holdMs, runs, loadAverage().c_str());
    std::fflush(stdout);
    std::vector<double> networkMs, ownMs;
    for (int run = 1; run <= runs; ++run) {
        const RunFigures figures = runOnce(program, run);
        if (figures.networkMs)
            networkMs.push_back(*figures.networkMs);
        if (figures.ownMs)
            ownMs.push_back(*figures.ownMs);
    }
    bench::printErrors("after the update, final edge minus the true second", networkMs,
                       runs - static_cast<int>(networkMs.size()));
    bench::printErrors("the PC's own time, final edge minus the PC's second (the way to the screen)", ownMs,
                       runs - static_cast<int>(ownMs.size()));
    return static_cast<int>(networkMs.size()) == runs ? 0 : 1;
}
