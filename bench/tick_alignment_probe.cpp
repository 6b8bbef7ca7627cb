// How late the time keeper's ticks come after the corrected second: where the keeper signals it
// and where the window handles it (a Qt message target on the main thread), idle and with the
// other core busy, timed by the timer service's thread and by the main thread's own event loop
// (as the program times them). Usage: tick_alignment_probe [seconds per run, default 60]
#include "core/time/TimeKeeper.h"
#include "platform/Clock.h"
#include "platform/EventLoopTimerService.h"
#include "platform/SystemZone.h"
#include "platform/TimerService.h"
#include "support/ProbeStats.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

using namespace velunor;

namespace {

// An odd network offset, so that the corrected second is far from the PC's own.
constexpr HundredNanoseconds kNetworkOffset{4'321'234};  // 0.4321234 s
// ticks of the first seconds find the boundary and are not counted.
constexpr int64_t kSettleNs = 3'000'000'000;

double latenessMs(const IClock& clock)
{
    const LocalTime corrected = clock.localNow() + kNetworkOffset;
    const HundredNanoseconds intoSecond = corrected - std::chrono::floor<std::chrono::seconds>(corrected);
    return std::chrono::duration<double, std::milli>(intoSecond).count();
}

void measure(const char* label, int seconds, ITimerService& timers)
{
    const IClock& clock = defaultClock();
    const int64_t countFrom = clock.monotonicNs() + kSettleNs;
    std::mutex mutex;
    std::vector<double> signalled, handled;
    TimeKeeper keeper(clock, defaultSystemZone(), timers);
    // Noted where the keeper signals, and again where the window thread receives it.
    QObject::connect(&keeper, &TimeKeeper::timeChanged, &keeper, [&](const std::optional<CivilDateTime>& time) {
        if (time && clock.monotonicNs() >= countFrom) {
            std::lock_guard lock(mutex);
            signalled.push_back(latenessMs(clock));
        }
    }, Qt::DirectConnection);
    QObject window;
    QObject::connect(&keeper, &TimeKeeper::timeChanged, &window, [&](const std::optional<CivilDateTime>& time) {
        if (time && clock.monotonicNs() >= countFrom)
            handled.push_back(latenessMs(clock));
    });
    keeper.setNetworkOffset(kNetworkOffset);
    keeper.start();
    QTimer::singleShot(static_cast<int>(kSettleNs / 1'000'000) + seconds * 1000, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    keeper.stop();
    std::printf("%s, %d s:\n", label, seconds);
    std::lock_guard lock(mutex);
    bench::printSummary("  keeper signals the time     ", signalled);
    bench::printSummary("  window thread receives it   ", handled);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    for (const bool onEventLoop : {false, true}) {
        TimerService threadTimers;
        EventLoopTimerService loopTimers;
        ITimerService& timers = onEventLoop ? static_cast<ITimerService&>(loopTimers) : threadTimers;
        const char* by = onEventLoop ? "main thread's event loop" : "timer service thread";
        measure((std::string("idle, ticks timed by the ") + by).c_str(), seconds, timers);
        bench::CpuLoad load(1);
        measure((std::string("other core busy, ticks timed by the ") + by).c_str(), seconds, timers);
    }
    return 0;
}
