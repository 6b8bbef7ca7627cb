// Time to paint one skinned control face from the program's artwork, offscreen: the button
// (a keyed frame copy), the combo face (frame, text and a keyed copy of the composition, every
// paint) and the progress bar (trough, cap and sliding body).
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CMyBitmapCombobox.h"
#include "ui/controls/CMyBitmapProgress.h"
#include "support/QtBenchmarkMain.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr velunor::COLORREF kRed = 0x0000FF;

void Paint(benchmark::State& state, QWidget& widget)
{
    QImage surface(widget.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        widget.render(&surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

void ButtonFace(benchmark::State& state)
{
    velunor::CMyBitmapButton button;
    button.SetSkin(182, kRed, false, false);
    Paint(state, button);
}
BENCHMARK(ButtonFace)->Unit(benchmark::kMicrosecond);

void ComboFace(benchmark::State& state)
{
    velunor::CMyBitmapCombobox combo;
    combo.SetTextColors(0xF0F0F0, 0x808080);
    combo.SetTextMargins(20, 0, 30, 0);
    combo.SetSkin(205, 0x0045FF);
    combo.AddString("(UTC+08:00) Beijing, Chongqing, Hong Kong, Urumqi");
    combo.SetCurSel(0);
    Paint(state, combo);
}
BENCHMARK(ComboFace)->Unit(benchmark::kMicrosecond);

void ProgressBar(benchmark::State& state)
{
    velunor::CMyBitmapProgress progress;
    progress.SetSkin(147, 148, 149, 0xFFFFFF);
    progress.SetRange(0, 48);
    progress.SetPos(30);
    Paint(state, progress);
}
BENCHMARK(ProgressBar)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return velunor::bench::RunQtBenchmarks(argc, argv); }
