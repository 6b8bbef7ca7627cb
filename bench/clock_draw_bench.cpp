// Time per DrawTime of the main window's clock (228 x 228, three hands, hub discs and pin),
// beside QPainter with antialiasing drawing the same hands and discs over the same dial.
#include "platform/BitmapResources.h"
#include "platform/ColorRef.h"
#include "platform/SystemTime.h"
#include "ui/main/CAnalogClock.h"
#include "ui/main/ClockFace.h"
#include "ui/main/ClockStyle.h"
#include "support/QtBenchmarkMain.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <numbers>

using namespace velunor;

namespace {

// The dial from the artwork when it is built in, else a plain one with some texture.
QImage MainDial()
{
    QImage dial = LoadBitmapResource(kMainDialBitmapId);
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
SYSTEMTIME NextTime(int step)
{
    SYSTEMTIME time;
    const int seconds = step % (12 * 3600);
    time.wHour = uint16_t(seconds / 3600);
    time.wMinute = uint16_t(seconds / 60 % 60);
    time.wSecond = uint16_t(seconds % 60);
    time.wMilliseconds = uint16_t(step * 37 % 1000);
    return time;
}

void BM_CAnalogClockDrawTime(benchmark::State& state)
{
    CAnalogClock clock(nullptr, [](int) { return MainDial(); });
    clock.SetStyle(&kMainClockStyle);
    clock.Resume();
    int step = 0;
    for (auto _ : state) {
        const SYSTEMTIME time = NextTime(step++);
        clock.DrawTime(&time);
    }
}
BENCHMARK(BM_CAnalogClockDrawTime);

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

void PaintHand(QPainter& painter, const tHandStyle& hand, QPointF centre, double angle)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle * 180 / std::numbers::pi);
    painter.fillRect(QRectF(-hand.fWidth / 2, -hand.fLength, hand.fWidth, hand.fLength + hand.fTail),
                     ToQColor(hand.crColor));
    painter.restore();
    if (hand.fHubRadius > 0) {
        painter.setBrush(ToQColor(hand.crColor));
        painter.drawEllipse(centre, hand.fHubRadius, hand.fHubRadius);
    }
}

// The same picture as DrawTime: copy the dial into the buffer, then hands, hubs and pin.
void QPainterDrawTime(benchmark::State& state, QImage::Format format)
{
    const QImage dial = MainDial().convertToFormat(format);
    QImage buffer(dial.size(), format);
    const QPointF centre(kMainClockStyle.fCenterX, kMainClockStyle.fCenterY);
    int step = 0;
    for (auto _ : state) {
        std::memcpy(buffer.bits(), dial.constBits(), size_t(dial.sizeInBytes()));
        const SYSTEMTIME time = NextTime(step++);
        const HandAngles angles = ClockHandAngles(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
        QPainter painter(&buffer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        PaintHand(painter, kMainClockStyle.hour, centre, angles.hour);
        PaintHand(painter, kMainClockStyle.minute, centre, angles.minute);
        PaintHand(painter, kMainClockStyle.second, centre, angles.second);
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

int main(int argc, char** argv) { return velunor::bench::RunQtBenchmarks(argc, argv); }
