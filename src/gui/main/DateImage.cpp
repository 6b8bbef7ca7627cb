/*
 * Composes a date by copying cells from a strip of digits into a picture, left to right. The strip
 * and the picture are kept between calls, and each build paints the whole picture anew.
 */
#include "gui/main/DateImage.h"

#include "platform/BitmapResources.h"
#include "gui/skin/SkinImage.h"

#include <QPainter>

namespace velunor {
namespace {
constexpr int kDigitWidth = 14;
constexpr int kDashX = 140;
constexpr int kDashWidth = 20;
constexpr int kDashAdvance = 19;
}  // namespace

bool DateImage::build(const std::string& dateText, qreal devicePixelRatio)
{
    if (QImage strip = redrawnForScreen(Bitmap::DateDigits, strip_, devicePixelRatio); !strip.isNull()) {
        strip_ = std::move(strip);
        // Composed at the strip's own resolution; the cells are laid out in logical pixels.
        image_ = QImage(QSize(kWidth, logicalSize(strip_).height()) * strip_.devicePixelRatio(),
                        QImage::Format_RGB888);
        image_.setDevicePixelRatio(strip_.devicePixelRatio());
    }
    // A null result above keeps the strip already held; only with none at all does the build fail.
    if (strip_.isNull())
        return false;
    image_.fill(QColor(60, 60, 60));
    usedWidth_ = 0;
    const int height = logicalSize(strip_).height();
    QPainter painter(&image_);
    const auto copyCell = [&](int sourceX, int width) {
        painter.drawImage(QRectF(usedWidth_, 0, width, height), strip_,
                          pixelRect(strip_, QRectF(sourceX, 0, width, height)));
    };
    for (const char c : dateText) {
        if (c == '-') {
            copyCell(kDashX, kDashWidth);
            // One pixel less than the cell, so the next cell covers the dash's last column.
            // "2024-01-05" uses 8 x 14 + 2 x 19 = 150 pixels.
            usedWidth_ += kDashAdvance;
        } else if (c >= '0' && c <= '9') {
            copyCell((c - '0') * kDigitWidth, kDigitWidth);
            usedWidth_ += kDigitWidth;
        }
    }
    return true;
}

}  // namespace velunor
