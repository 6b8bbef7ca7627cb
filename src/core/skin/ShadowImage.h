#pragma once
// The drop shadow's picture, computed from the owner window's shape. Pixels are 32-bit
// premultiplied ARGB (alpha in the top byte), rows stored top-down.
#include <QRgb>

#include <cstdint>
#include <functional>
#include <vector>

namespace velunor {

// One row of a shape: the columns [start, end). An empty row is stored as [width, 0).
struct ShadowSpan {
    int start;
    int end;
    bool isEmpty() const { return start >= end; }
};

struct ShadowStyle {
    uint8_t darkness = 150;  // alpha of the solid part
    uint8_t sharpness = 5;   // width of the blurred border in pixels
    int8_t xOffset = 5;      // where the shadow lies relative to its owner
    int8_t yOffset = 5;
    QRgb colour = qRgb(0, 0, 0);
};

struct ShadowBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, row by row from the top

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint8_t alphaAt(int x, int y) const { return static_cast<uint8_t>(at(x, y) >> 24); }
};

// Whether the owner's shape covers the point (x, y) of its window.
using ShapeTest = std::function<bool(int x, int y)>;

// The colour at the given alpha, premultiplied, as 0xAARRGGBB.
uint32_t premultipliedPixel(QRgb colour, uint8_t alpha);

// First and last covered column of every row, scanned point by point.
std::vector<ShadowSpan> scanShapeSpans(int width, int height, const ShapeTest& contains);

// Shrinks the spans by one pixel on every side, `passes` times. The rows beyond the first and
// last count as empty.
std::vector<ShadowSpan> erodeSpans(const std::vector<ShadowSpan>& spans, int width, int passes);

// The (2k + 1) x (2k + 1) blur stamp, k = sharpness, row by row.
std::vector<uint32_t> makeShadowKernel(const ShadowStyle& params);

// The shadow of a window of width x height with the given shape.
ShadowBitmap makeShadow(int width, int height, const ShapeTest& contains, const ShadowStyle& params);

}  // namespace velunor
