/*
 * Computes a drop shadow as a picture of the owner window's own size. makeShadow turns the owner's
 * shape into one column span per row, shrinks those spans into a solid core, stamps a round blur
 * along the core's edge, then fills the core and clears the part the owner hides. The steps share
 * the spans and one bitmap, and their order matters because the last step overwrites pixels that
 * the blur has already set. The offsets do not move the picture; they only decide which part of it
 * is cut away.
 */
#include "core/skin/ShadowImage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velunor {
namespace {

// With the start at the width and the end at 0, an empty row wins both the max and the min in
// erodeSpans, so it empties its neighbours too.
ShadowSpan emptySpan(int width) { return {width, 0}; }

// Row y of the spans, or an empty row outside them.
ShadowSpan rowOrEmpty(const std::vector<ShadowSpan>& spans, int y, int width)
{
    if (y < 0 || y >= static_cast<int>(spans.size()))
        return emptySpan(width);
    return spans[static_cast<size_t>(y)];
}

// Sets the columns [from, to) of row y, clipped to the image.
void fillRow(ShadowBitmap& image, int y, int from, int to, uint32_t value)
{
    from = std::max(from, 0);
    to = std::min(to, image.width);
    if (from >= to)
        return;
    // Only the columns are clipped; y must already be a row of the image.
    auto row = image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width;
    std::fill(row + from, row + to, value);
}

// Keeps the larger of pixel and kernel cell, comparing them as unsigned numbers.
void stamp(ShadowBitmap& image, const std::vector<uint32_t>& kernel, int radius, int cx, int cy)
{
    const int side = 2 * radius + 1;
    for (int j = 0; j < side; ++j) {
        const int y = cy - radius + j;
        if (y < 0 || y >= image.height)
            continue;
        for (int i = 0; i < side; ++i) {
            const int x = cx - radius + i;
            if (x < 0 || x >= image.width)
                continue;
            uint32_t& pixel = image.pixels[static_cast<size_t>(y) * image.width + x];
            // Alpha is the top byte, so the comparison keeps the more opaque value, and
            // overlapping stamps do not add up to a darker spot.
            pixel = std::max(pixel, kernel[static_cast<size_t>(j) * side + i]);
        }
    }
}

void drawBlurredBorder(ShadowBitmap& image, const std::vector<ShadowSpan>& core, const ShadowStyle& params)
{
    const int radius = params.sharpness;
    const std::vector<uint32_t> kernel = makeShadowKernel(params);
    // Eroding by the radius has emptied at least this many rows at the top and bottom, so skipping
    // them loses no edge.
    for (int y = radius; y < image.height - radius; ++y) {
        const ShadowSpan span = core[static_cast<size_t>(y)];
        if (span.isEmpty())
            continue;
        const ShadowSpan above = rowOrEmpty(core, y - 1, image.width);
        const ShadowSpan below = rowOrEmpty(core, y + 1, image.width);
        // stamp only where a neighbouring row does not reach as far: the left and right edges.
        int x = span.start;
        // For a span [5, 15) with [7, 13) above and [5, 15) below, this loop stamps columns 5 to 7
        // and the next one 12 to 14. Where a neighbouring row is empty, its start at the width
        // makes this loop stamp the whole span.
        for (; x < std::min(std::max(above.start, below.start) + 1, span.end); ++x)
            stamp(image, kernel, radius, x, y);
        // Starting no earlier than where the first loop stopped keeps a column from being stamped
        // twice.
        for (x = std::max(x, std::min(above.end, below.end) - 1); x < span.end; ++x)
            stamp(image, kernel, radius, x, y);
    }
}

// Fills the solid core and clears what the owner covers: the shadow window lies above it.
void fillAndCut(ShadowBitmap& image, const std::vector<ShadowSpan>& core,
                const std::vector<ShadowSpan>& parent, const ShadowStyle& params)
{
    const int width = image.width;
    const int height = image.height;
    const int radius = params.sharpness;
    const uint32_t full = premultipliedPixel(params.colour, params.darkness);
    // The rows visited must include both the core's rows and those the owner covers once shifted.
    // With a height of 100, a sharpness of 5 and a yOffset of 5, that is rows 0 to 94.
    const int first = std::min(radius, std::max(-params.yOffset, 0));
    const int last = std::max(height - radius, std::min(height - params.yOffset, height));
    for (int y = first; y < last; ++y) {
        const ShadowSpan span = core[static_cast<size_t>(y)];
        const int parentRow = y + params.yOffset;
        if (parentRow < 0 || parentRow >= height) {
            fillRow(image, y, span.start, span.end, full);
            continue;
        }
        const ShadowSpan covered = parent[static_cast<size_t>(parentRow)];
        // The spans are in the owner's columns, the image in the shadow's: with an xOffset of 5,
        // an owner span [10, 90) hides image columns [5, 85).
        const int coveredStart = covered.start - params.xOffset;
        const int coveredEnd = covered.end - params.xOffset;
        fillRow(image, y, span.start, std::min(coveredStart, span.end), full);
        // This clears the blur as well as the core, so it is bounded by the image and not by the
        // core's span. An empty owner row clears nothing, and the two fills around it then cover
        // the whole core.
        fillRow(image, y, std::max(coveredStart, 0), std::min(coveredEnd, width), 0);
        fillRow(image, y, std::max(coveredEnd, span.start), span.end, full);
    }
}

}  // namespace

uint32_t premultipliedPixel(QRgb colour, uint8_t alpha)
{
    const uint32_t red = qRed(colour);
    const uint32_t green = qGreen(colour);
    const uint32_t blue = qBlue(colour);
    // Each channel is scaled by alpha and truncated: 200 at alpha 150 becomes 30000 / 255 = 117.
    return (uint32_t{alpha} << 24) | ((red * alpha / 255) << 16) | ((green * alpha / 255) << 8) |
           (blue * alpha / 255);
}

std::vector<ShadowSpan> scanShapeSpans(int width, int height, const ShapeTest& contains)
{
    std::vector<ShadowSpan> spans(static_cast<size_t>(std::max(height, 0)), emptySpan(width));
    for (int y = 0; y < height; ++y) {
        int first = 0;
        while (first < width && !contains(first, y))
            ++first;
        if (first == width)
            continue;
        // Column first is known to be covered, so the backward scan stops there at the latest.
        // Gaps between the two ends are not recorded and count as covered.
        int last = width - 1;
        while (last > first && !contains(last, y))
            --last;
        spans[static_cast<size_t>(y)] = {first, last + 1};
    }
    return spans;
}

std::vector<ShadowSpan> erodeSpans(const std::vector<ShadowSpan>& spans, int width, int passes)
{
    std::vector<ShadowSpan> current = spans;
    // Each pass reads one buffer and writes the other, so a row never sees a neighbour already
    // shrunk in the same pass.
    std::vector<ShadowSpan> next(spans.size());
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < static_cast<int>(current.size()); ++y) {
            const ShadowSpan above = rowOrEmpty(current, y - 1, width);
            const ShadowSpan row = current[static_cast<size_t>(y)];
            const ShadowSpan below = rowOrEmpty(current, y + 1, width);
            // A row [0, 10) with [2, 8) above and [0, 10) below becomes [3, 7). A narrow row may
            // end up with its start beyond its end, which isEmpty() also takes as empty.
            next[static_cast<size_t>(y)] = {std::max({above.start, row.start, below.start}) + 1,
                                            std::min({above.end, row.end, below.end}) - 1};
        }
        current.swap(next);
    }
    return current;
}

// Alpha falls linearly from the full darkness at the centre. Dividing by radius + 1 also keeps a
// sharpness of 0 defined: the stamp is then a single cell of full darkness.
std::vector<uint32_t> makeShadowKernel(const ShadowStyle& params)
{
    const int radius = params.sharpness;
    const int side = 2 * radius + 1;
    std::vector<uint32_t> kernel(static_cast<size_t>(side) * side, 0);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            // Cells outside the circle stay 0, which never wins in stamp(), so the square kernel
            // leaves a round mark.
            if (distance > radius)
                continue;
            // Truncated, as the fade is meant: 24, not 25, at the rim of a 5-pixel blur.
            const auto alpha = static_cast<uint8_t>((1.0 - distance / (radius + 1)) * params.darkness);
            kernel[static_cast<size_t>(dy + radius) * side + (dx + radius)] = premultipliedPixel(params.colour, alpha);
        }
    }
    return kernel;
}

ShadowBitmap makeShadow(int width, int height, const ShapeTest& contains, const ShadowStyle& params)
{
    ShadowBitmap image;
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    const std::vector<ShadowSpan> parent = scanShapeSpans(image.width, image.height, contains);
    // Shrinking by the blur's radius makes room for it: stamps centred on the core reach back
    // towards the owner's outline but not beyond it.
    const std::vector<ShadowSpan> core = erodeSpans(parent, image.width, params.sharpness);
    drawBlurredBorder(image, core, params);
    fillAndCut(image, core, parent, params);
    return image;
}

}  // namespace velunor
