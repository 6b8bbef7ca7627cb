#pragma once
// Colours as the program states them: 0x00BBGGRR values. Pure red, 0x0000FF, is the usual colour
// key of the skin strips.
#include <cstdint>

namespace velunor {

using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue)
{
    return COLORREF(red) | (COLORREF(green) << 8) | (COLORREF(blue) << 16);
}
constexpr uint8_t GetRValue(COLORREF color) { return uint8_t(color & 0xFF); }
constexpr uint8_t GetGValue(COLORREF color) { return uint8_t((color >> 8) & 0xFF); }
constexpr uint8_t GetBValue(COLORREF color) { return uint8_t((color >> 16) & 0xFF); }

constexpr COLORREF kColorKeyRed = RGB(255, 0, 0);

}  // namespace velunor
