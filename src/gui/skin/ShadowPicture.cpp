/*
 * Copies a computed shadow's packed pixel words into a Qt image row by row, source row y starting
 * at word y * width.
 */
#include "gui/skin/ShadowPicture.h"

#include <cstring>

namespace velunor {

QImage shadowPicture(const ShadowBitmap& bitmap)
{
    QImage picture(bitmap.width, bitmap.height, QImage::Format_ARGB32_Premultiplied);
    // 0xAARRGGBB words are this format's pixels.
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(picture.scanLine(y), bitmap.pixels.data() + static_cast<size_t>(y) * bitmap.width,
                    static_cast<size_t>(bitmap.width) * sizeof(uint32_t));
    return picture;
}

}  // namespace velunor
