#pragma once
// Small pixel queries shared by the artwork tests.
#include <QColor>
#include <QImage>
#include <QRect>

namespace velunor::test {

// The device pixel ratios the build draws the artwork at.
inline constexpr qreal kArtScales[] = {1, 1.25, 1.5, 1.75, 2};

inline bool isColour(const QImage& image, int x, int y, const QColor& colour)
{
    return (image.pixel(x, y) & 0xffffff) == (colour.rgb() & 0xffffff);
}

// Number of pixels of exactly `colour` inside `area`.
inline int countColour(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += isColour(image, x, y, colour) ? 1 : 0;
    return count;
}

inline QRect frameRect(const QImage& strip, int frames, int index)
{
    const int width = strip.width() / frames;
    return QRect(index * width, 0, width, strip.height());
}

}  // namespace velunor::test
