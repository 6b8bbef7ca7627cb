// What the real program costs while it only shows the time: it starts with a profile that asks a
// real chronyd on a loopback address, and once its update has ended (its "NTP update" thread
// gone) and a second has passed, every thread's wake-ups (sleeps of its own accord, each ended by
// a wake-up), involuntary switches and CPU time are counted over the run.
// Needs a display (xvfb-run -a) and chronyd, run by a user that may bind port 123.
// Usage: idle_probe PATH/TO/velunor [seconds, default 30]
#include "support/ChronydServer.h"
#include "support/ProbeProfile.h"
#include "support/ThreadActivity.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace velunor;

namespace {

// Not 127.0.0.1, so that the end-to-end tests can hold port 123 there meanwhile.
constexpr const char* kServerAddress = "127.0.0.29";
constexpr const char* kUpdateThread = "NTP update";
constexpr const char* kClockSetThread = "clock-set watch";
constexpr int kUpdateTimeoutMs = 30'000;
// The program is asked to be idle within a second of an update's end.
constexpr unsigned long kSettleMs = 1000;

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double one = 0, five = 0;
    in >> one >> five;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (1 min), %.2f (5 min)", one, five);
    return text;
}

void printFigures(const std::map<pid_t, bench::ThreadActivity>& before,
                  const std::map<pid_t, bench::ThreadActivity>& after, double seconds)
{
    std::printf("%-16s %7s %10s %12s %9s %8s\n", "thread", "tid", "wake-ups/s", "involunt./s", "CPU ms", "% core");
    int64_t wakeUps = 0, involuntary = 0, cpuNs = 0;
    bool clockSet = false;
    for (const auto& [tid, now] : after) {
        const auto earlier = before.find(tid);
        const bench::ThreadActivity start = earlier != before.end() ? earlier->second : bench::ThreadActivity{};
        const int64_t threadWakeUps = now.voluntarySwitches - start.voluntarySwitches;
        const int64_t threadInvoluntary = now.involuntarySwitches - start.involuntarySwitches;
        const int64_t threadCpuNs = now.cpuNs - start.cpuNs;
        wakeUps += threadWakeUps;
        clockSet = clockSet || (now.name == kClockSetThread && threadWakeUps > 0);
        involuntary += threadInvoluntary;
        cpuNs += threadCpuNs;
        std::printf("%-16s %7d %10.2f %12.2f %9.2f %8.4f%s\n", now.name.c_str(), tid, threadWakeUps / seconds,
                    threadInvoluntary / seconds, threadCpuNs / 1e6, threadCpuNs / 1e7 / seconds,
                    earlier == before.end() ? "  (started meanwhile)" : "");
    }
    std::printf("%-16s %7s %10.2f %12.2f %9.2f %8.4f\n", "all threads", "", wakeUps / seconds, involuntary / seconds,
                cpuNs / 1e6, cpuNs / 1e7 / seconds);
    int ended = 0;
    for (const auto& [tid, activity] : before)
        ended += after.count(tid) == 0 ? 1 : 0;
    if (ended > 0)
        std::printf("%d thread(s) ended meanwhile, not counted\n", ended);
    // Some tests set the system clock; the program then updates, which is no longer idle.
    if (clockSet)
        std::printf("the system clock was set meanwhile: an update ran, so the figures are not idle ones\n");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "usage (on a display, e.g. under xvfb-run -a): %s PATH/TO/velunor [seconds]\n", argv[0]);
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
    test::ChronydServer chronyd(123, 10'000, std::nullopt, kServerAddress);
    if (!chronyd.isServing()) {
        std::fprintf(stderr, "needs chronyd on %s:123: %s\n", kServerAddress, chronyd.problem().c_str());
        return 1;
    }
    // A portable copy keeps its profile beside it.
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("velunor"));
    QFile original(QString::fromLocal8Bit(argv[1]));
    if (!original.copy(program) || !bench::writeProbeProfile(folder.path(), kServerAddress)) {
        std::fprintf(stderr, "cannot set up %s in %s\n", argv[1], qPrintable(folder.path()));
        return 1;
    }
    QProcess velunor;
    velunor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    velunor.start(program, {});
    if (!velunor.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        return 1;
    }
    const auto pid = static_cast<pid_t>(velunor.processId());
    int status = 0;
    if (!bench::waitForThreadToComeAndGo(pid, kUpdateThread, kUpdateTimeoutMs)) {
        std::fprintf(stderr, "no update thread (\"%s\") came and went within %d s\n", kUpdateThread,
                     kUpdateTimeoutMs / 1000);
        status = 1;
    } else {
        QThread::msleep(kSettleMs);
        std::printf("idle after an update, %d s, load average %s\n", seconds, loadAverage().c_str());
        const auto before = bench::readThreadActivity(pid);
        QElapsedTimer measured;
        measured.start();
        QThread::sleep(static_cast<unsigned long>(seconds));
        const auto after = bench::readThreadActivity(pid);
        printFigures(before, after, measured.nsecsElapsed() / 1e9);
        std::printf("load average at the end %s\n", loadAverage().c_str());
    }
    ::kill(pid, SIGTERM);
    if (!velunor.waitForFinished(10'000)) {
        velunor.kill();
        velunor.waitForFinished();
    }
    return status;
}
