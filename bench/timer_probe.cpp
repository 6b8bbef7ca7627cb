// Lateness of 600 periodic 100 ms wake-ups of the timer service, idle and with the other core busy.
#include "platform/Clock.h"
#include "platform/ManualResetEvent.h"
#include "platform/TimerService.h"
#include "support/ProbeStats.h"

#include <mutex>
#include <vector>

using namespace velunor;

namespace {

std::vector<double> MeasureWakeups(int count, int64_t periodNs)
{
    TimerService service;
    const IClock& clock = DefaultClock();
    std::vector<double> lateMs;
    lateMs.reserve(count);
    std::mutex mutex;
    ManualResetEvent done;
    const int64_t first = clock.MonotonicNs() + periodNs;
    int fired = 0;
    const auto id = service.StartPeriodic(first, periodNs, [&] {
        const int64_t now = clock.MonotonicNs();
        std::lock_guard lock(mutex);
        const int64_t deadline = first + fired * periodNs;
        lateMs.push_back((now - deadline) / 1e6);
        if (++fired == count)
            done.Set();
    });
    done.Wait(-1);
    service.Kill(id);
    return lateMs;
}

}  // namespace

int main()
{
    constexpr int kWakeups = 600;
    constexpr int64_t kPeriodNs = 100'000'000;
    bench::PrintSummary("timer service, idle", MeasureWakeups(kWakeups, kPeriodNs));
    {
        bench::CpuLoad load(1);
        bench::PrintSummary("timer service, other core busy", MeasureWakeups(kWakeups, kPeriodNs));
    }
    return 0;
}
