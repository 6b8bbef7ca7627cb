// Time per drawTime of the main window's clock (228 x 228, three hands, hub discs and pin),
// beside QPainter with antialiasing drawing the same hands and discs over the same dial.
#include "platform/BitmapResources.h"
#include "platform/CivilTime.h"
#include "gui/skin/AnalogClock.h"
#include "core/clockface/ClockFace.h"
#include "core/clockface/ClockStyle.h"
#include "support/QtBenchmarkMain.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <numbers>

using namespace velunor;

namespace {

// The dial from the artwork when it is built in, else a plain one with some texture.
QImage mainDial()
{
    QImage dial = loadBitmapResource(Bitmap::MainClockDial);
    if (!dial.isNull())
        return dial;
    dial = QImage(228, 228, QImage::Format_RGB888);
    for (int y = 0; y < dial.height(); ++y) {
        for (int x = 0; x < dial.width(); ++x)
            dial.setPixelColor(x, y, QColor(30 + x % 16, 32 + y % 16, 36 + (x + y) % 16));
    }
    return dial;
}

// A different time on every call: one second and 37 ms further each time.
CivilDateTime nextTime(int step)
{
    CivilDateTime time;
    const int seconds = step % (12 * 3600);
    time.hour = uint16_t(seconds / 3600);
    time.minute = uint16_t(seconds / 60 % 60);
    time.second = uint16_t(seconds % 60);
    time.millisecond = uint16_t(step * 37 % 1000);
    return time;
}

void BM_AnalogClockDrawTime(benchmark::State& state)
{
    AnalogClock clock(nullptr, [](Bitmap) { return mainDial(); });
    clock.setClockStyle(&kMainClockStyle);
    clock.resume();
    int step = 0;
    for (auto _ : state) {
        const CivilDateTime time = nextTime(step++);
        clock.drawTime(&time);
    }
}
BENCHMARK(BM_AnalogClockDrawTime);

void paintHand(QPainter& painter, const HandStyle& hand, QPointF centre, double angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle * 180 / std::numbers::pi);
    painter.fillRect(QRectF(-hand.width / 2, -hand.length, hand.width, hand.length + hand.tail),
                     QColor(hand.colour));
    painter.restore();
    if (hand.hubRadius > 0) {
        painter.setBrush(QColor(hand.colour));
        painter.drawEllipse(centre, hand.hubRadius, hand.hubRadius);
    }
}

// The same picture as drawTime: copy the dial into the buffer, then hands, hubs and pin.
void QPainterDrawTime(benchmark::State& state, QImage::Format format)
{
    const QImage dial = mainDial().convertToFormat(format);
    QImage buffer(dial.size(), format);
    const QPointF centre(kMainClockStyle.centerX, kMainClockStyle.centerY);
    int step = 0;
    for (auto _ : state) {
        std::memcpy(buffer.bits(), dial.constBits(), size_t(dial.sizeInBytes()));
        const CivilDateTime time = nextTime(step++);
        const HandAngles angles = clockHandAngles(time.hour, time.minute, time.second, time.millisecond);
        QPainter painter(&buffer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        paintHand(painter, kMainClockStyle.hour, centre, angles.hour);
        paintHand(painter, kMainClockStyle.minute, centre, angles.minute);
        paintHand(painter, kMainClockStyle.second, centre, angles.second);
        painter.setBrush(QColor(220, 220, 220));
        painter.drawEllipse(centre, 1.2, 1.2);
        painter.end();
        benchmark::DoNotOptimize(buffer.constBits());
    }
}

void BM_QPainterDrawTime_RGB32(benchmark::State& state)
{
    QPainterDrawTime(state, QImage::Format_RGB32);
}
BENCHMARK(BM_QPainterDrawTime_RGB32);

void BM_QPainterDrawTime_RGB888(benchmark::State& state)
{
    QPainterDrawTime(state, QImage::Format_RGB888);
}
BENCHMARK(BM_QPainterDrawTime_RGB888);

}  // namespace

int main(int argc, char** argv) { return velunor::bench::runQtBenchmarks(argc, argv); }
