/*
 * Draws an analog clock by composing hands over a dial bitmap in a back buffer and painting that
 * buffer with the key colour left transparent. SetStyle just marks the buffers stale; the next
 * Resume or paint builds them. DrawTime changes the buffer alone and Present asks for the repaint,
 * so showing a new time takes both.
 */
#include "ui/main/CAnalogClock.h"

#include "platform/BitmapResources.h"

#include <QPainter>

#include <cstring>

namespace velunor {

namespace {

// The colour that the screen copy leaves out, so that the window behind shows through.
constexpr QRgb kTransparentKey = 0xFF0000FF;  // pure blue

RgbImage ToRgbImage(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    RgbImage result(rgb.width(), rgb.height());
    // Copied row by row, since QImage pads its scan lines to a multiple of four bytes.
    for (int y = 0; y < result.Height(); ++y)
        std::memcpy(result.Row(y), rgb.constScanLine(y), size_t(result.BytesPerLine()));
    return result;
}

}  // namespace

CAnalogClock::CAnalogClock(QWidget* parent, DialLoader loadDial)
    : QWidget(parent), loadDial_(loadDial ? std::move(loadDial) : DialLoader(LoadBitmapResource))
{
}

void CAnalogClock::SetStyle(const tClockStyle* style)
{
    if (style)
        style_ = *style;
    initialised_ = false;
}

void CAnalogClock::InitBuffers()
{
    face_.reset();
    dial_ = {};
    backBuffer_ = {};
    if (style_.nFaceBitmapId == 0)
        return;
    const QImage dial = loadDial_(style_.nFaceBitmapId);
    if (dial.isNull())
        return;
    dial_ = ToRgbImage(dial);
    resize(dial.size());
    show();
    backBuffer_ = dial_;
    face_.emplace(style_);
    // Must precede DrawTime, which returns at once while the flag is false.
    initialised_ = true;
    DrawTime(nullptr);
}

void CAnalogClock::DrawTime(const SYSTEMTIME* time)
{
    if (!initialised_)
        return;
    // The default angles stay in place when there is no time or the clock is parked.
    HandAngles angles;
    if (time && !parked_)
        angles = ClockHandAngles(time->wHour, time->wMinute, time->wSecond, time->wMilliseconds);
    face_->Compose(dial_, angles, backBuffer_);
}

void CAnalogClock::Present()
{
    update();
}

void CAnalogClock::Park()
{
    // Until Resume clears this, DrawTime ignores the times it is given, so later ticks cannot move
    // the hands.
    parked_ = true;
    DrawTime(nullptr);
    Present();
}

bool CAnalogClock::Resume()
{
    if (!initialised_)
        InitBuffers();
    parked_ = false;
    return true;
}

QImage CAnalogClock::ScreenImage() const
{
    QImage image(backBuffer_.Width(), backBuffer_.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < backBuffer_.Height(); ++y) {
        const uint8_t* source = backBuffer_.Row(y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < backBuffer_.Width(); ++x, source += 3) {
            const QRgb pixel = qRgb(source[0], source[1], source[2]);
            // qRgb sets alpha to 255, as the key has it, so whole pixels can be compared.
            line[x] = pixel == kTransparentKey ? 0 : pixel;
        }
    }
    return image;
}

void CAnalogClock::paintEvent(QPaintEvent* event)
{
    // A dial that failed to load is tried again at the next paint.
    if (!initialised_)
        InitBuffers();
    if (!initialised_) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, ScreenImage());
}

}  // namespace velunor
