// Imaging benchmarks: transparent blits of a sprite, the lose-white text reduction and
// the mirroring of a whole printed page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "byteorder.h"
#include "imaging/bitmap.h"
#include "imaging/scale.h"
#include "memory/mem.h"

namespace {

constexpr uint8_t kTransparent = 200;
constexpr uint8_t kWhite = 255;
constexpr int kPageWidth = 2550;  // a letter page at 300 pixels per inch
constexpr int kPageHeight = 3300;
// The design screen's work area holds a letter page reduced to about this size.
constexpr int16_t kWorkAreaWidth = 310;
constexpr int16_t kWorkAreaHeight = 401;

using Rows = std::vector<std::vector<uint8_t>>;  // stored order, bottom row first

HGLOBAL make_dib(int width, int height, uint32_t compression, const std::vector<uint8_t>& bits) {
    HGLOBAL h = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(DIB_HEADER_AND_TABLE + bits.size()), "bench");
    auto* p = static_cast<uint8_t*>(div_GlobalLock(h));
    InitBitmapInfoHeader(reinterpret_cast<BITMAPINFOHEADER*>(p), DWORD(width), DWORD(height), 8);
    byteorder::put_u32(p + BIH_COMPRESSION, compression);
    byteorder::put_u32(p + BIH_SIZEIMAGE, uint32_t(bits.size()));
    for (int i = 0; i < 256; ++i) std::memset(p + DIB_INFO_HEADER_SIZE + i * 4, i, 3);
    std::memcpy(p + DIB_HEADER_AND_TABLE, bits.data(), bits.size());
    div_GlobalUnlock(h);
    return h;
}

std::vector<uint8_t> uncompressed(const Rows& rows) {
    size_t stride = width_bytes(LONG(rows[0].size()), 8);
    std::vector<uint8_t> bits(stride * rows.size());
    for (size_t y = 0; y < rows.size(); ++y) std::memcpy(bits.data() + y * stride, rows[y].data(), rows[y].size());
    return bits;
}

// Encodes rows as RLE8: runs of equal pixels, literal runs for the rest.
std::vector<uint8_t> rle8(const Rows& rows) {
    std::vector<uint8_t> out;
    for (const auto& row : rows) {
        size_t x = 0;
        while (x < row.size()) {
            size_t run = 1;
            while (x + run < row.size() && run < 255 && row[x + run] == row[x]) ++run;
            if (run >= 3 || row.size() - x < 3) {
                out.insert(out.end(), {uint8_t(run), row[x]});
                x += run;
                continue;
            }
            size_t lit = 0;
            while (x + lit < row.size() && lit < 255 && !(x + lit + 2 < row.size() && row[x + lit] == row[x + lit + 1] &&
                                                       row[x + lit] == row[x + lit + 2]))
                ++lit;
            if (lit < 3) lit = std::min<size_t>(3, row.size() - x);
            out.insert(out.end(), {0, uint8_t(lit)});
            out.insert(out.end(), row.begin() + long(x), row.begin() + long(x + lit));
            if (lit & 1) out.push_back(0);
            x += lit;
        }
        out.insert(out.end(), {0, 0});
    }
    out.back() = 1;  // the last line closes the bitmap
    return out;
}

// A 200 x 200 sprite: a disc of shaded colours on the transparent index.
Rows sprite_rows() {
    Rows rows(200, std::vector<uint8_t>(200, kTransparent));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if ((x - 100) * (x - 100) + (y - 100) * (y - 100) < 95 * 95) rows[size_t(y)][size_t(x)] = uint8_t(20 + (x / 8 + y / 8) % 40);
    return rows;
}

// A page of black "text": white with lines of short dark strokes.
Rows text_page() {
    Rows rows(kPageHeight, std::vector<uint8_t>(kPageWidth, kWhite));
    for (int y = 0; y < kPageHeight; ++y) {
        if ((y % 60) >= 36) continue;  // line spacing
        for (int x = 150; x < kPageWidth - 150; ++x)
            if ((x * 7 + y * 3) % 23 < 4 && (x / 40) % 6 != 5) rows[size_t(y)][size_t(x)] = 0;
    }
    return rows;
}

void BM_TransparentBlt(benchmark::State& state, bool rle) {
    Rows rows = sprite_rows();
    HGLOBAL fore = rle ? make_dib(200, 200, BI_RLE8, rle8(rows)) : make_dib(200, 200, BI_RGB, uncompressed(rows));
    HGLOBAL back = make_dib(640, 460, BI_RGB, std::vector<uint8_t>(width_bytes(640, 8) * 460, 9));
    auto* b = static_cast<BITMAPINFOHEADER*>(div_GlobalLock(back));
    auto* f = static_cast<const BITMAPINFOHEADER*>(div_GlobalLock(fore));
    for (auto _ : state) {
        TransparentBlt(b, f, 100, 100, kTransparent);
        benchmark::ClobberMemory();
    }
    div_GlobalUnlock(fore);
    div_GlobalUnlock(back);
    div_GlobalFree(fore);
    div_GlobalFree(back);
}
BENCHMARK_CAPTURE(BM_TransparentBlt, rgb_200x200, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TransparentBlt, rle8_200x200, true)->Unit(benchmark::kMicrosecond);

void BM_ScaleLoseWhite(benchmark::State& state) {
    HGLOBAL page = make_dib(kPageWidth, kPageHeight, BI_RGB, uncompressed(text_page()));
    RECT work{0, 0, kWorkAreaWidth, kWorkAreaHeight};
    for (auto _ : state) {
        HGLOBAL reduced = scale_dib_lose_white(page, &work);
        benchmark::DoNotOptimize(reduced);
        div_GlobalFree(reduced);
    }
    div_GlobalFree(page);
}
BENCHMARK(BM_ScaleLoseWhite)->Unit(benchmark::kMillisecond);

void BM_FlipPage(benchmark::State& state, void (*flip)(HGLOBAL), bool rle) {
    Rows rows = text_page();
    HGLOBAL page = rle ? make_dib(kPageWidth, kPageHeight, BI_RLE8, rle8(rows))
                       : make_dib(kPageWidth, kPageHeight, BI_RGB, uncompressed(rows));
    for (auto _ : state) flip(page);
    div_GlobalFree(page);
}
BENCHMARK_CAPTURE(BM_FlipPage, horz_rgb, flip_horz, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlipPage, vert_rgb, flip_vert, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlipPage, horz_rle8, flip_horz, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FlipPage, vert_rle8, flip_vert, true)->Unit(benchmark::kMillisecond);

}  // namespace
