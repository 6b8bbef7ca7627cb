#pragma once
// A 24-bit picture the clock is composed in: rows of red, green, blue bytes, top row first, no
// padding. Plain data, so the drawing code runs without a display.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velunor {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class RgbImage {
public:
    RgbImage() = default;
    RgbImage(int width, int height, Rgb fill = {});

    bool isNull() const { return width_ <= 0 || height_ <= 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    int bytesPerLine() const { return 3 * width_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    uint8_t* scanLine(int y) { return bytes_.data() + std::size_t(y) * std::size_t(bytesPerLine()); }
    const uint8_t* scanLine(int y) const { return bytes_.data() + std::size_t(y) * std::size_t(bytesPerLine()); }
    const uint8_t* bytes() const { return bytes_.data(); }

    // The pixel at (x, y); the caller keeps x and y inside the picture.
    Rgb pixel(int x, int y) const
    {
        const uint8_t* p = scanLine(y) + 3 * x;
        return {p[0], p[1], p[2]};
    }
    void setPixel(int x, int y, Rgb colour)
    {
        uint8_t* p = scanLine(y) + 3 * x;
        p[0] = colour.red;
        p[1] = colour.green;
        p[2] = colour.blue;
    }

    friend bool operator==(const RgbImage&, const RgbImage&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace velunor
