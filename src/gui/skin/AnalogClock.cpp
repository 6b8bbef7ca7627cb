/*
 * Draws the clock in stages: the face composes dial and hands into a back buffer, the changed
 * spans are converted into a screen image, and paintEvent draws that image. Composing only gathers
 * the changed area in changed_; present passes it to Qt, so it has to follow drawTime for a new
 * time to show. The buffers are built on demand, by a paint or resume, and again when the screen's
 * ratio no longer fits the dial.
 */
#include "gui/skin/AnalogClock.h"

#include "core/skin/SkinPalette.h"
#include "platform/BitmapResources.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/SkinImage.h"

#include <QPainter>

#include <cstring>

namespace velunor {

namespace {

RgbImage toRgbImage(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    RgbImage result(rgb.width(), rgb.height());
    // Copied row by row because QImage may pad its rows to a multiple of four bytes.
    for (int y = 0; y < result.height(); ++y)
        std::memcpy(result.scanLine(y), rgb.constScanLine(y), size_t(result.bytesPerLine()));
    return result;
}

}  // namespace

// The default loader reads the pixel ratio when it is called, so a reload fits the screen of that
// moment.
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
        // This ends by drawing 12:00:00, which overwrites angles_; hence the copy taken before it.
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
    // Even a null style forces a rebuild, with the record already held; until then drawTime does
    // nothing.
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
    screenImage_ = QImage(dial_.width(), dial_.height(), QImage::Format_ARGB32_Premultiplied);
    screenImage_.setDevicePixelRatio(dialRatio_);
    // Later updates convert changed spans only, so the whole picture has to be converted once
    // here.
    refreshScreenImage(RowSpans::whole(dial_.width(), dial_.height()));
    changed_ = rect();
    face_.emplace(style_, dialRatio_);
    // Set before drawTime, which returns at once while the flag is false.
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
    refreshScreenImage(face_->recompose(dial_, angles, backBuffer_));
}

// Only the changed spans are converted, but what goes on screen is their one box: under a clip of
// many rectangles Qt blends the dial and the window behind it span by span on its pool of
// threads, which would wake every second.
void AnalogClock::refreshScreenImage(const RowSpans& changed)
{
    const QRect box = changed.box();
    if (box.isEmpty())
        return;
    // The dial's see-through pixels, which let the window behind show.
    const QRgb transparentKey = velunor::palette::kClockKeyBlue.rgb();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const RowSpans::Span span = changed.row(y);
        if (span.isEmpty())
            continue;
        const uint8_t* source = backBuffer_.scanLine(y) + 3 * span.left;
        QRgb* line = reinterpret_cast<QRgb*>(screenImage_.scanLine(y));
        for (int x = span.left; x <= span.right; ++x, source += 3) {
            const QRgb pixel = qRgb(source[0], source[1], source[2]);
            // qRgb gives full alpha, so the pixel is already valid as premultiplied; 0 is fully
            // transparent.
            line[x] = pixel == transparentKey ? 0 : pixel;
        }
    }
    // Device pixels to the control's own, rounded outward.
    const QRectF logical(box.left() / dialRatio_, box.top() / dialRatio_, box.width() / dialRatio_,
                         box.height() / dialRatio_);
    // At ratio 1.5 a box with left 10 and width 10 spans 6.67 to 13.33 and becomes 6 to 14. It is
    // united with the earlier area because several compositions may come before one present.
    changed_ |= logical.toAlignedRect();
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
    // A style without a dial, or a failed load, leaves the flag false, so each paint tries again.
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
