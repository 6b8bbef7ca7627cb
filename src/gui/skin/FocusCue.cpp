/*
 * Chooses a focus ring colour that shows on a given picture, and draws the ring. The choice
 * averages the picture's visible pixels and compares that mean with the accent as a contrast
 * ratio; the drawing takes whatever colour it is handed.
 */
#include "gui/skin/FocusCue.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velunor {
namespace {

// The relative luminance of the sRGB colour, as contrast ratios count it.
double luminance(double red, double green, double blue)
{
    // Undoes the sRGB gamma before weighting. The weights add up to 1, so black gives 0 and white
    // 1.
    const auto linear = [](double channel) {
        channel /= 255.0;
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// The order of the arguments does not matter. Equal luminances give 1, black against white 1.05 /
// 0.05 = 21.
double contrast(double first, double second)
{
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Below this ratio to the face, a mark is hard to tell from it.
constexpr double kLeastContrast = 2.0;

}  // namespace

QColor focusCueColor(const QImage& face, const QRect& source)
{
    // Clipped so that pixel() is not asked for points outside the picture; an area wholly outside
    // leaves nothing to count.
    const QRect area = source & face.rect();
    double red = 0, green = 0, blue = 0;
    int counted = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = face.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;  // keyed out: not the face
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ++counted;
        }
    }
    // Also keeps the means below from dividing by zero.
    if (counted == 0)
        return kFocusCueAccent;
    const double faceLuminance = luminance(red / counted, green / counted, blue / counted);
    const double accentLuminance = luminance(kFocusCueAccent.red(), kFocusCueAccent.green(), kFocusCueAccent.blue());
    return contrast(faceLuminance, accentLuminance) >= kLeastContrast ? kFocusCueAccent : kFocusCueLight;
}

void drawFocusCue(QPainter& painter, const QRect& frame, const QColor& color)
{
    if (frame.width() < 2 * kFocusCueWidth || frame.height() < 2 * kFocusCueWidth)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int w = kFocusCueWidth;
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), w), color);
    // QRect's bottom() is the last row inside, hence the + 1: a frame from 0 with height 20 has
    // bottom 19, and this strip covers rows 18 and 19.
    painter.fillRect(QRect(frame.left(), frame.bottom() - w + 1, frame.width(), w), color);
    // The sides run between the top and bottom strips, so the corners are not painted twice, which
    // would show with a translucent colour.
    painter.fillRect(QRect(frame.left(), frame.top() + w, w, frame.height() - 2 * w), color);
    painter.fillRect(QRect(frame.right() - w + 1, frame.top() + w, w, frame.height() - 2 * w), color);
    painter.restore();
}

}  // namespace velunor
