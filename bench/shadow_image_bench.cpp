// Time to compute the main window's drop shadow (650 x 630, offsets 8, 8): for a plain
// rectangle, and for the rounded window region as the shadow reads it, point by point.
#include "core/skin/ShadowImage.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 650;
constexpr int kHeight = 630;

velunor::ShadowStyle mainWindowShadow()
{
    velunor::ShadowStyle params;
    params.xOffset = 8;
    params.yOffset = 8;
    return params;
}

void rectangle(benchmark::State& state)
{
    const auto everywhere = [](int, int) { return true; };
    for (auto _ : state)
        benchmark::DoNotOptimize(velunor::makeShadow(kWidth, kHeight, everywhere, mainWindowShadow()));
}
BENCHMARK(rectangle)->Unit(benchmark::kMillisecond);

void roundedRegion(benchmark::State& state)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, kWidth, kHeight), 8, 8);
    const QRegion region(path.toFillPolygon().toPolygon());
    const auto covers = [&](int x, int y) { return region.contains(QPoint(x, y)); };
    for (auto _ : state)
        benchmark::DoNotOptimize(velunor::makeShadow(kWidth, kHeight, covers, mainWindowShadow()));
}
BENCHMARK(roundedRegion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
