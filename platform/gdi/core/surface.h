// Pixel surfaces and the small geometry value types the drawing core works in.
// Every surface stores 0x00RRGGBB words; a monochrome surface holds only black
// (0x000000) and white (0xFFFFFF), so raster operations on it stay monochrome
// as long as their inputs were reduced to black and white first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace gdi {

inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kWhite = 0xFFFFFF;

struct Point {
    int x = 0;
    int y = 0;
};

// A box with its right and bottom edges excluded.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect intersected(const Rect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    Rect normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    bool operator==(const Rect&) const = default;
};

struct Surface {
    int width = 0;
    int height = 0;
    bool mono = false;
    std::vector<uint32_t> pixels;  // width * height, stride == width

    Surface(int w, int h, bool monochrome, uint32_t fill = kBlack)
        : width(std::max(w, 0)),
          height(std::max(h, 0)),
          mono(monochrome),
          pixels(static_cast<size_t>(width) * height, fill) {}

    Rect bounds() const { return {0, 0, width, height}; }
    uint32_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    void resize(int w, int h);
};
using SurfacePtr = std::shared_ptr<Surface>;

// COLORREF (0x00BBGGRR) <-> surface pixel (0x00RRGGBB).
inline uint32_t colorref_to_pixel(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline uint32_t pixel_to_colorref(uint32_t p) { return colorref_to_pixel(p); }

// Black or white, whichever is nearer by brightness: how a colour lands on a
// monochrome surface when no background colour decides.
inline uint32_t pixel_to_mono(uint32_t p) {
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? kWhite : kBlack;
}

}  // namespace gdi
