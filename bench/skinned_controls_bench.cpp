// Time to paint one skinned control face from the program's artwork, offscreen: the button
// (a keyed frame copy), the combo face (frame, text and a keyed copy of the composition, every
// paint) and the progress bar (trough, cap and sliding body).
#include "core/skin/SkinPalette.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/skin/SkinnedProgressBar.h"
#include "support/QtBenchmarkMain.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void paint(benchmark::State& state, QWidget& widget)
{
    QImage surface(widget.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        widget.render(&surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

void buttonFace(benchmark::State& state)
{
    velunor::SkinnedButton button;
    button.setSkin(velunor::Bitmap::SettingsOkEnglish, velunor::palette::kKeyRed, false, false);
    paint(state, button);
}
BENCHMARK(buttonFace)->Unit(benchmark::kMicrosecond);

void comboFace(benchmark::State& state)
{
    velunor::SkinnedComboBox combo;
    combo.setTextColors(velunor::palette::kControlText, velunor::palette::kControlTextDisabled);
    combo.setTextMargins(20, 0, 30, 0);
    combo.setSkin(velunor::Bitmap::ZoneCombo, velunor::palette::kKeyComboFace);
    combo.addItem("(UTC+08:00) Beijing, Chongqing, Hong Kong, Urumqi");
    combo.setCurrentIndex(0);
    paint(state, combo);
}
BENCHMARK(comboFace)->Unit(benchmark::kMicrosecond);

void progressBar(benchmark::State& state)
{
    velunor::SkinnedProgressBar progress;
    progress.setSkin(velunor::Bitmap::ProgressTrough, velunor::Bitmap::ProgressBar, velunor::Bitmap::ProgressWarningBar, velunor::palette::kKeyWhite);
    progress.setRange(0, 48);
    progress.setValue(30);
    paint(state, progress);
}
BENCHMARK(progressBar)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return velunor::bench::runQtBenchmarks(argc, argv); }
