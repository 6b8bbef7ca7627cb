/*
 * Keeps one QApplication alive around the whole run of the registered benchmarks, since widgets
 * and fonts need it.
 */
#include "support/QtBenchmarkMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace velunor::bench {

int runQtBenchmarks(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace velunor::bench
