#include "gui/skin/AnalogClock.h"

#include "platform/BitmapResources.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/SkinImage.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace velunor {

namespace {

// The colour that the screen copy leaves out, so that the window behind shows through.
constexpr QRgb kTransparentKey = 0xFF0000FF;  // pure blue
constexpr Rgb kTransparentKeyRgb{0, 0, 255};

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
        present();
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
    // See-through everywhere; the first composition copies every pixel that shows.
    shownBuffer_ = RgbImage(dial_.width(), dial_.height(), kTransparentKeyRgb);
    screenImage_ = QImage(dial_.width(), dial_.height(), QImage::Format_ARGB32_Premultiplied);
    screenImage_.fill(Qt::transparent);
    screenImage_.setDevicePixelRatio(dialRatio_);
    changed_ = rect();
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
    refreshScreenImage();
}

// The changes are kept as one box around them: under a clip of many rectangles Qt blends the dial
// and the window behind it span by span on its pool of threads, which would wake every second.
void AnalogClock::refreshScreenImage()
{
    const int width = backBuffer_.width();
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < backBuffer_.height(); ++y) {
        const uint8_t* source = backBuffer_.Row(y);
        uint8_t* shown = shownBuffer_.Row(y);
        if (std::memcmp(source, shown, size_t(backBuffer_.bytesPerLine())) == 0)
            continue;
        int first = 0, last = width - 1;
        while (std::memcmp(source + 3 * first, shown + 3 * first, 3) == 0)
            ++first;
        while (std::memcmp(source + 3 * last, shown + 3 * last, 3) == 0)
            --last;
        std::memcpy(shown + 3 * first, source + 3 * first, size_t(3 * (last + 1 - first)));
        auto* line = reinterpret_cast<QRgb*>(screenImage_.scanLine(y));
        for (int x = first; x <= last; ++x) {
            const QRgb pixel = qRgb(source[3 * x], source[3 * x + 1], source[3 * x + 2]);
            line[x] = pixel == kTransparentKey ? 0 : pixel;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        top = top < 0 ? y : top;
        bottom = y;
    }
    if (right < 0)
        return;
    // Device pixels to the control's own, rounded outward.
    const QRectF box(left / dialRatio_, top / dialRatio_, (right + 1 - left) / dialRatio_,
                     (bottom + 1 - top) / dialRatio_);
    changed_ |= box.toAlignedRect();
}

void AnalogClock::present()
{
    update(changed_);
    changed_ = QRect();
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

void AnalogClock::paintEvent(QPaintEvent* event)
{
    if (!initialised_)
        initBuffers();
    if (!initialised_) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    smoothWhenResampled(painter, screenImage_);
    painter.drawImage(0, 0, screenImage_);
}

}  // namespace velunor
