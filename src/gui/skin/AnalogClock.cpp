#include "gui/skin/AnalogClock.h"

#include "platform/BitmapResources.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/SkinImage.h"

#include <QPainter>

#include <cstring>

namespace velunor {

namespace {

// The colour that the screen copy leaves out, so that the window behind shows through.
constexpr QRgb kTransparentKey = 0xFF0000FF;  // pure blue

RgbImage toRgbImage(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    RgbImage result(rgb.width(), rgb.height());
    for (int y = 0; y < result.height(); ++y)
        std::memcpy(result.Row(y), rgb.constScanLine(y), size_t(result.bytesPerLine()));
    return result;
}

}  // namespace

AnalogClock::AnalogClock(QWidget* parent, DialLoader loadDial)
    : QWidget(parent),
      loadDial_(loadDial ? std::move(loadDial)
                         : DialLoader([this](Bitmap dial) { return loadBitmapResource(dial, devicePixelRatioF()); }))
{
    followScreenRatio(*this, [this] {
        if (!initialised_ || isDrawnForScreen(dialRatio_, devicePixelRatioF()))
            return;
        // The dial drawn for this screen, with the hands where they were.
        const HandAngles angles = angles_;
        initBuffers();
        if (!initialised_)
            return;
        composeHands(angles);
        update();
    });
}

void AnalogClock::setClockStyle(const ClockStyle* style)
{
    if (style)
        style_ = *style;
    initialised_ = false;
}

void AnalogClock::initBuffers()
{
    face_.reset();
    dial_ = {};
    backBuffer_ = {};
    if (!style_.dial)
        return;
    const QImage dial = loadDial_(*style_.dial);
    if (dial.isNull())
        return;
    dial_ = toRgbImage(dial);
    dialRatio_ = dial.devicePixelRatio();
    resize(logicalSize(dial));
    show();
    backBuffer_ = dial_;
    face_.emplace(style_, dialRatio_);
    initialised_ = true;
    drawTime(nullptr);
}

void AnalogClock::drawTime(const CivilDateTime* time)
{
    if (!initialised_)
        return;
    HandAngles angles;
    if (time && !parked_)
        angles = clockHandAngles(time->hour, time->minute, time->second, time->millisecond);
    composeHands(angles);
}

void AnalogClock::composeHands(const HandAngles& angles)
{
    angles_ = angles;
    face_->compose(dial_, angles, backBuffer_);
}

void AnalogClock::present()
{
    update();
}

void AnalogClock::park()
{
    parked_ = true;
    drawTime(nullptr);
    present();
}

bool AnalogClock::resume()
{
    if (!initialised_)
        initBuffers();
    parked_ = false;
    return true;
}

QImage AnalogClock::screenImage() const
{
    QImage image(backBuffer_.width(), backBuffer_.height(), QImage::Format_ARGB32);
    for (int y = 0; y < backBuffer_.height(); ++y) {
        const uint8_t* source = backBuffer_.Row(y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < backBuffer_.width(); ++x, source += 3) {
            const QRgb pixel = qRgb(source[0], source[1], source[2]);
            line[x] = pixel == kTransparentKey ? 0 : pixel;
        }
    }
    image.setDevicePixelRatio(dialRatio_);
    return image;
}

void AnalogClock::paintEvent(QPaintEvent* event)
{
    if (!initialised_)
        initBuffers();
    if (!initialised_) {
        QWidget::paintEvent(event);
        return;
    }
    const QImage image = screenImage();
    QPainter painter(this);
    smoothWhenResampled(painter, image);
    painter.drawImage(0, 0, image);
}

}  // namespace velunor
