#pragma once
// Colours as the program states them: 0x00BBGGRR values. Pure red, 0x0000FF, is the usual colour
// key of the skin strips.
#include <cstdint>

namespace velunor {

using ColorRef = uint32_t;

constexpr ColorRef rgbColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return ColorRef(red) | (ColorRef(green) << 8) | (ColorRef(blue) << 16);
}
constexpr uint8_t redOf(ColorRef color) { return uint8_t(color & 0xFF); }
constexpr uint8_t greenOf(ColorRef color) { return uint8_t((color >> 8) & 0xFF); }
constexpr uint8_t blueOf(ColorRef color) { return uint8_t((color >> 16) & 0xFF); }

constexpr ColorRef kColorKeyRed = rgbColor(255, 0, 0);

}  // namespace velunor
