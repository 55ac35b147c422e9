// Small drawing fixtures for the GDI tests: memory DCs on colour or monochrome
// bitmaps and their pixels as hand-readable character grids.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

namespace gdi_test {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory DC with a bitmap selected, cleaned up on destruction.
class Canvas {
  public:
    Canvas(int width, int height, bool mono = false, COLORREF fill = kWhite)
        : width_(width),
          height_(height),
          dc_(CreateCompatibleDC(0)),
          bitmap_(CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr)) {
        old_ = SelectObject(dc_, bitmap_);
        clear(fill);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void clear(COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, int16_t(width_), int16_t(height_)};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    // The bitmap's pixel at (x, y), whatever the DC's mapping and clip.
    COLORREF at(int x, int y) const { return pixels()[size_t(y) * width_ + x]; }

    // Every pixel, read from the bitmap's own bits (rows of 32-bit 0x00RRGGBB, or
    // WORD-aligned rows of bits with 1 = white).
    std::vector<COLORREF> pixels() const {
        BITMAP bm{};
        GetObject(bitmap_, sizeof bm, &bm);
        std::vector<uint8_t> bits(size_t(bm.bmWidthBytes) * height_);
        GetBitmapBits(bitmap_, LONG(bits.size()), bits.data());
        std::vector<COLORREF> out;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const uint8_t* row = bits.data() + size_t(y) * bm.bmWidthBytes;
                if (bm.bmBitsPixel == 1)
                    out.push_back((row[x / 8] >> (7 - x % 8)) & 1 ? kWhite : kBlack);
                else
                    out.push_back(RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]));
            }
        return out;
    }

    // One character per pixel, rows joined by '\n': `legend` maps colours to
    // characters; any other colour shows as '?'.
    std::string grid(const std::vector<std::pair<COLORREF, char>>& legend) const {
        std::string out;
        std::vector<COLORREF> all = pixels();
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                char c = '?';
                for (const auto& [colour, ch] : legend)
                    if (all[size_t(y) * width_ + x] == colour) c = ch;
                out += c;
            }
            if (y + 1 < height_) out += '\n';
        }
        return out;
    }
    // Black '#' and white '.'.
    std::string bw() const { return grid({{kBlack, '#'}, {kWhite, '.'}}); }

  private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// Joins rows for readable expectations: rows({"#..", ".#."}).
inline std::string rows(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    return out;
}

}  // namespace gdi_test
