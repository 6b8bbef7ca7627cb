#pragma once
// The date as a picture composed from the digit strip: 14-pixel digit cells from x 0, a
// 20-pixel dash from x 140 that advances by 19, any other character skipped. The numbers are
// logical pixels; the picture has the strip's own resolution.
#include <QImage>

#include <string>

namespace velunor {

class DateImage {
public:
    static constexpr int kWidth = 300;

    // Composes the date for a screen of `devicePixelRatio`, loading the strip drawn for it on
    // first use and again on another screen; false when it is missing (the image stays empty).
    bool build(const std::string& dateText, qreal devicePixelRatio);
    const QImage& image() const { return image_; }
    int usedWidth() const { return usedWidth_; }

private:
    QImage strip_;
    QImage image_;
    int usedWidth_ = 0;
};

}  // namespace velunor
