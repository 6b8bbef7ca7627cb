#include "gui/main/DateImage.h"

#include "platform/BitmapResources.h"

#include <QPainter>

namespace velunor {
namespace {
constexpr int kDigitWidth = 14;
constexpr int kDashX = 140;
constexpr int kDashWidth = 20;
constexpr int kDashAdvance = 19;
}  // namespace

bool DateImage::build(const std::string& dateText)
{
    if (strip_.isNull()) {
        strip_ = loadBitmapResource(kDigitStripId);
        if (strip_.isNull())
            return false;
        image_ = QImage(kWidth, strip_.height(), QImage::Format_RGB888);
    }
    image_.fill(QColor(60, 60, 60));
    usedWidth_ = 0;
    QPainter painter(&image_);
    for (const char c : dateText) {
        if (c == '-') {
            painter.drawImage(usedWidth_, 0, strip_, kDashX, 0, kDashWidth, strip_.height());
            usedWidth_ += kDashAdvance;
        } else if (c >= '0' && c <= '9') {
            painter.drawImage(usedWidth_, 0, strip_, (c - '0') * kDigitWidth, 0, kDigitWidth, strip_.height());
            usedWidth_ += kDigitWidth;
        }
    }
    return true;
}

}  // namespace velunor
