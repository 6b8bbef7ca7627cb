#pragma once
// Google Benchmark's main for benchmarks that paint with Qt: one QApplication, offscreen unless
// the caller chose a platform.
namespace velunor::bench {

int runQtBenchmarks(int argc, char** argv);

}  // namespace velunor::bench
