#pragma once
// The blend of a shape's colour over a pixel: each channel P * (1 - alpha) + C * alpha,
// truncated toward zero, so half white over black gives 127.
#include "ui/main/RgbImage.h"

namespace velunor {

inline uint8_t BlendChannel(uint8_t under, uint8_t colour, double alpha)
{
    return uint8_t(under * (1 - alpha) + colour * alpha);
}

inline Rgb BlendPixel(Rgb under, Rgb colour, double alpha)
{
    return {BlendChannel(under.red, colour.red, alpha), BlendChannel(under.green, colour.green, alpha),
            BlendChannel(under.blue, colour.blue, alpha)};
}

}  // namespace velunor
