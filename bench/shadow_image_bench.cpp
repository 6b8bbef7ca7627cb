// Time to compute the main window's drop shadow (650 x 630, offsets 8, 8): for a plain
// rectangle, and for the rounded window region as the shadow reads it, point by point.
#include "ui/controls/ShadowImage.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 650;
constexpr int kHeight = 630;

velunor::tShadowParams MainWindowShadow()
{
    velunor::tShadowParams params;
    params.xOffset = 8;
    params.yOffset = 8;
    return params;
}

void Rectangle(benchmark::State& state)
{
    const auto everywhere = [](int, int) { return true; };
    for (auto _ : state)
        benchmark::DoNotOptimize(velunor::MakeShadow(kWidth, kHeight, everywhere, MainWindowShadow()));
}
BENCHMARK(Rectangle)->Unit(benchmark::kMillisecond);

void RoundedRegion(benchmark::State& state)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, kWidth, kHeight), 8, 8);
    const QRegion region(path.toFillPolygon().toPolygon());
    const auto covers = [&](int x, int y) { return region.contains(QPoint(x, y)); };
    for (auto _ : state)
        benchmark::DoNotOptimize(velunor::MakeShadow(kWidth, kHeight, covers, MainWindowShadow()));
}
BENCHMARK(RoundedRegion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
