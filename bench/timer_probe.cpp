// Lateness of 600 periodic 100 ms wake-ups of the timer service, idle and with the other core busy.
#include "platform/Clock.h"
#include "platform/ManualResetEvent.h"
#include "platform/TimerService.h"
#include "support/ProbeStats.h"

#include <mutex>
#include <vector>

using namespace velunor;

namespace {

std::vector<double> measureWakeups(int count, int64_t periodNs)
{
    TimerService service;
    const IClock& clock = defaultClock();
    std::vector<double> lateMs;
    lateMs.reserve(count);
    std::mutex mutex;
    ManualResetEvent done;
    const int64_t first = clock.monotonicNs() + periodNs;
    int fired = 0;
    const auto id = service.startPeriodic(first, periodNs, [&] {
        const int64_t now = clock.monotonicNs();
        std::lock_guard lock(mutex);
        // Deadlines are counted from the first one, not from the previous call, so one late
        // wake-up does not shift the rest: with a 100 ms period the third call (fired = 2) is due
        // at first + 200 ms.
        const int64_t deadline = first + fired * periodNs;
        lateMs.push_back((now - deadline) / 1e6);
        if (++fired == count)
            done.set();
    });
    done.wait(-1);
    service.kill(id);
    return lateMs;
}

}  // namespace

int main()
{
    constexpr int kWakeups = 600;
    constexpr int64_t kPeriodNs = 100'000'000;
    bench::printSummary("timer service, idle", measureWakeups(kWakeups, kPeriodNs));
    {
        // The load lives for this block only, so the idle run above is over before the other core
        // gets busy.
        bench::CpuLoad load(1);
        bench::printSummary("timer service, other core busy", measureWakeups(kWakeups, kPeriodNs));
    }
    return 0;
}
