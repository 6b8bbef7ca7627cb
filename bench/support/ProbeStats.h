#pragma once
// Percentiles of lateness samples and a helper that keeps the other core busy.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace velunor::bench {

struct Summary {
    double p50 = 0, p99 = 0, max = 0, mean = 0, stddev = 0;
};

Summary summarize(std::vector<double> samples);
// "label: p50 0.123 ms, p99 0.456 ms, max 0.789 ms (n samples)"
void printSummary(const std::string& label, const std::vector<double>& samples);
// Signed errors in ms: "label: mean, std dev, median |error|, max |error| (n runs, failed)".
void printErrors(const std::string& label, const std::vector<double>& errorMs, int failed);

// Spins one thread per requested core until destroyed, to measure under load.
class CpuLoad {
public:
    explicit CpuLoad(int threads);
    ~CpuLoad();

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

}  // namespace velunor::bench
