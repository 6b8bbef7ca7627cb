// How late the time keeper's ticks come after the corrected second: at the tick thread's send and
// where the window handles it (a Qt message target on the main thread), idle and with the other
// core busy. Usage: tick_alignment_probe [seconds per run, default 60]
#include "nettime/TimeKeeper.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/QtMessageTarget.h"
#include "platform/SystemZone.h"
#include "platform/TimerService.h"
#include "support/ProbeStats.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

using namespace velunor;

namespace {

// An odd network offset, so that the corrected second is far from the PC's own.
constexpr int64_t kNetworkOffset = 4'321'234;  // 100 ns: 0.4321234 s
// Ticks of the first seconds find the boundary and are not counted.
constexpr int64_t kSettleNs = 3'000'000'000;

double LatenessMs(const IClock& clock)
{
    const FILETIME utc = clock.UtcNow();
    const FILETIME corrected = utc + clock.LocalOffsetTicks(utc) + kNetworkOffset;
    return static_cast<double>(corrected % kTicksPerSecond) / kTicksPerMillisecond;
}

// Notes the lateness when the tick thread sends, then hands the message to the window's thread.
class TimingTarget final : public IMessageTarget {
public:
    TimingTarget(const IClock& clock, IMessageTarget& window, int64_t countFromNs)
        : clock_(clock), window_(window), countFromNs_(countFromNs)
    {
    }
    intptr_t SendMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) override
    {
        if (msg == WM_TK_TIME && lParam != 0 && clock_.MonotonicNs() >= countFromNs_) {
            std::lock_guard lock(mutex_);
            sent.push_back(LatenessMs(clock_));
        }
        return window_.SendMessage(msg, wParam, lParam);
    }
    bool PostMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) override
    {
        return window_.PostMessage(msg, wParam, lParam);
    }
    std::vector<double> sent;

private:
    const IClock& clock_;
    IMessageTarget& window_;
    const int64_t countFromNs_;
    std::mutex mutex_;
};

void Measure(const char* label, int seconds)
{
    const IClock& clock = DefaultClock();
    TimerService timers;
    const int64_t countFrom = clock.MonotonicNs() + kSettleNs;
    std::vector<double> handled;
    QtMessageTarget window([&](uint32_t msg, uintptr_t, intptr_t lParam) -> intptr_t {
        if (msg == WM_TK_TIME && lParam != 0 && clock.MonotonicNs() >= countFrom)
            handled.push_back(LatenessMs(clock));
        return 0;
    });
    TimingTarget target(clock, window, countFrom);
    CTimeKeeper keeper(clock, DefaultSystemZone(), timers);
    keeper.SetTargetWindow(&target);
    keeper.SetNetworkOffset(kNetworkOffset);
    keeper.Start();
    QTimer::singleShot(static_cast<int>(kSettleNs / 1'000'000) + seconds * 1000, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    window.Close();
    keeper.Stop();
    std::printf("%s, %d s:\n", label, seconds);
    bench::PrintSummary("  tick thread sends WM_TK_TIME", target.sent);
    bench::PrintSummary("  window thread handles it   ", handled);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    Measure("idle", seconds);
    {
        bench::CpuLoad load(1);
        Measure("other core busy", seconds);
    }
    return 0;
}
