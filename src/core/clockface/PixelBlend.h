#pragma once
// The blend of a shape's colour over a pixel: each channel P * (1 - alpha) + C * alpha,
// truncated toward zero, so half white over black gives 127.
#include "core/clockface/RgbImage.h"

namespace velunor {

inline uint8_t blendChannel(uint8_t under, uint8_t colour, double alpha)
{
    return uint8_t(under * (1 - alpha) + colour * alpha);
}

inline Rgb blendPixel(Rgb under, Rgb colour, double alpha)
{
    return {blendChannel(under.red, colour.red, alpha), blendChannel(under.green, colour.green, alpha),
            blendChannel(under.blue, colour.blue, alpha)};
}

}  // namespace velunor
