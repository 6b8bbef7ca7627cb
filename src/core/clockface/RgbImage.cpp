/*
 * Builds a picture filled with one colour; if either size is zero or negative, both become 0 and
 * no bytes are held.
 */
#include "core/clockface/RgbImage.h"

namespace velunor {

RgbImage::RgbImage(int width, int height, Rgb fill)
    : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0)
{
    bytes_.resize(size_t(width_) * size_t(height_) * 3);
    for (size_t i = 0; i < bytes_.size(); i += 3) {
        bytes_[i] = fill.red;
        bytes_[i + 1] = fill.green;
        bytes_[i + 2] = fill.blue;
    }
}

}  // namespace velunor
