/*
 * Turns a probe's samples into printed figures, and makes load to measure under. Both printers go
 * through summarize, which sorts its own copy, so the caller's order survives. CpuLoad's threads
 * share one stop flag, which its destructor sets before joining them.
 */
#include "support/ProbeStats.h"

#include "platform/SchedulerSlice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace velunor::bench {

Summary summarize(std::vector<double> samples)
{
    Summary s;
    // Without samples the figures stay 0; size() - 1 below would wrap around.
    if (samples.empty())
        return s;
    std::sort(samples.begin(), samples.end());
    // Nearest rank, no interpolation: with 60 samples the median is index 0.5 * 59 + 0.5 = 30, and
    // p99 is 58.91, cut to 58.
    auto at = [&](double q) { return samples[static_cast<size_t>(q * (samples.size() - 1) + 0.5)]; };
    s.p50 = at(0.50);
    s.p99 = at(0.99);
    s.max = samples.back();
    s.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
    double squares = 0;
    for (double v : samples)
        squares += (v - s.mean) * (v - s.mean);
    s.stddev = std::sqrt(squares / samples.size());
    return s;
}

void printSummary(const std::string& label, const std::vector<double>& samples)
{
    const Summary s = summarize(samples);
    std::printf("%s: p50 %.3f ms, p99 %.3f ms, max %.3f ms (%zu samples)\n", label.c_str(), s.p50, s.p99,
                s.max, samples.size());
}

void printErrors(const std::string& label, const std::vector<double>& errorMs, int failed)
{
    if (errorMs.empty()) {
        std::printf("%s: no result (%d failed)\n", label.c_str(), failed);
        return;
    }
    // Signed errors can cancel: -3 and +3 have mean 0, but a median size of 3.
    std::vector<double> absolute;
    for (double e : errorMs)
        absolute.push_back(std::fabs(e));
    const Summary error = summarize(errorMs);
    const Summary size = summarize(absolute);
    std::printf("%s: mean %+.4f ms, std dev %.4f ms, median |error| %.4f ms, max |error| %.4f ms (%zu runs, %d "
                "failed)\n",
                label.c_str(), error.mean, error.stddev, size.p50, size.max, errorMs.size(), failed);
}

CpuLoad::CpuLoad(int threads)
{
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] {
            // Busy like another program, not with the short slice its starter may have asked for.
            useDefaultSchedulerSlice();
            // volatile keeps the compiler from dropping the counting.
            volatile unsigned long x = 0;
            while (!stop_.load(std::memory_order_relaxed))
                x = x + 1;
        });
}

CpuLoad::~CpuLoad()
{
    // Must come before the joins, which otherwise would never return.
    stop_ = true;
    for (auto& t : threads_)
        t.join();
}

}  // namespace velunor::bench
